#include "shown_faces.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A host shows a handful of clocks: a short list searched in order.
std::vector<std::pair<HWND, ShownFace>>& Faces() {
    static std::vector<std::pair<HWND, ShownFace>> faces;
    return faces;
}

} // namespace

ShownFace& ShownFaceOf(HWND hwnd) {
    auto& faces = Faces();
    for (auto& [window, face] : faces)
        if (window == hwnd) return face;
    return faces.emplace_back(hwnd, ShownFace{}).second;
}

void ForgetShownFace(HWND hwnd) {
    auto& faces = Faces();
    faces.erase(std::remove_if(faces.begin(), faces.end(),
                               [hwnd](const auto& entry) { return entry.first == hwnd; }),
                faces.end());
}
