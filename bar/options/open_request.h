// What `barhost --open` asks of the bar that runs on the same settings: give
// the bar the keyboard, or open a clock's dialog or its calendar. The same
// words travel to the bar ("bar", "clock 2", "calendar 3").
#pragma once

#include <QString>

#include <optional>

namespace barhost {

enum class OpenTarget { Bar, Clock, Calendar };

struct OpenRequest {
    OpenTarget target = OpenTarget::Bar;
    int clock = 0; // 1-based; 0 for the bar
    bool operator==(const OpenRequest&) const = default;
};

// "bar", "clock N", "calendar N" with N 1..kMaxClocks, in any case; nullopt
// for anything else.
std::optional<OpenRequest> parseOpenRequest(const QString& text);
QString openRequestText(const OpenRequest& request);

} // namespace barhost
