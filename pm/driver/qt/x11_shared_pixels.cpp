#include "driver/qt/x11_shared_pixels.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace pm::qt {

// What an image's memory needs to let go of itself, whenever its last copy
// goes: its segment is detached while the connection that attached it still
// lives (the application that owns it is there), and unmapped in any case.
struct SharedPixelsLink {
    xcb_connection_t* c = nullptr; // nullptr once its SharedPixels is gone
    QPointer<QCoreApplication> app;
    std::vector<std::pair<const uchar*, xcb_shm_seg_t>> segments;
};

namespace {

using Link = SharedPixelsLink;

struct Held {
    std::shared_ptr<Link> link;
    uchar* bits;
    std::size_t bytes;
    xcb_shm_seg_t seg;
};

void letGo(void* info) {
    auto* held = static_cast<Held*>(info);
    Link& link = *held->link;
    std::erase_if(link.segments, [held](const auto& s) { return s.second == held->seg; });
    if (link.c && link.app) xcb_shm_detach(link.c, held->seg);
    ::munmap(held->bits, held->bytes);
    delete held;
}

// Fds go to the server only over a local socket; elsewhere libxcb would shut
// the connection down for trying.
bool localSocket(xcb_connection_t* c) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    return ::getsockname(xcb_get_file_descriptor(c), reinterpret_cast<sockaddr*>(&addr), &len) ==
               0 &&
           addr.ss_family == AF_UNIX;
}

bool serverTakesFds(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shm_id);
    if (!ext || !ext->present) return false;
    auto* v = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
    const bool fds =
        v && (v->major_version > 1 || (v->major_version == 1 && v->minor_version >= 2));
    std::free(v);
    return fds;
}

} // namespace

SharedPixels::SharedPixels(xcb_connection_t* c) : c_(c) {
    available_ = c && !xcb_connection_has_error(c) && localSocket(c) && serverTakesFds(c);
    link_ = std::make_shared<Link>();
    link_->c = c;
    link_->app = QCoreApplication::instance();
}

SharedPixels::~SharedPixels() {
    link_->c = nullptr;
}

QImage SharedPixels::make(QSize size) {
    if (!available_ || size.isEmpty()) return {};
    const qsizetype stride = qsizetype(size.width()) * 4;
    const std::size_t bytes = std::size_t(stride) * std::size_t(size.height());
    const int fd = ::memfd_create("segclock-pixels", MFD_CLOEXEC);
    if (fd < 0) return {};
    void* bits = ::ftruncate(fd, off_t(bytes)) == 0
                     ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                     : MAP_FAILED;
    if (bits == MAP_FAILED) {
        ::close(fd);
        return {};
    }
    const xcb_shm_seg_t seg = xcb_generate_id(c_);
    // libxcb closes the fd once it is sent. One round trip, once per image.
    xcb_generic_error_t* refused =
        xcb_request_check(c_, xcb_shm_attach_fd_checked(c_, seg, fd, /*read_only=*/1));
    if (refused) {
        std::free(refused);
        ::munmap(bits, bytes);
        available_ = false;
        return {};
    }
    auto* held = new Held{link_, static_cast<uchar*>(bits), bytes, seg};
    held->link->segments.emplace_back(held->bits, seg);
    return QImage(held->bits, size.width(), size.height(), stride, QImage::Format_RGB32, &letGo,
                  held);
}

xcb_shm_seg_t SharedPixels::segmentOf(const QImage& image) const {
    if (image.isNull()) return 0;
    const uchar* bits = image.constBits();
    for (const auto& [start, seg] : link_->segments)
        if (start == bits) return seg;
    return 0;
}

} // namespace pm::qt
