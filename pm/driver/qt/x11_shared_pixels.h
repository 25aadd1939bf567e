// Images whose pixels the X server reads itself (MIT-SHM): the memory is a
// memfd that the server maps too, so a tick's PutImage names a box of it in a
// request of a few words instead of carrying the pixels through the socket,
// a copy into libxcb's buffer and another into the kernel's.
//
// Only on a local server that offers MIT-SHM 1.2 (fd passing); anywhere else
// nothing is made and the pixels go the usual way.
#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace pm::qt {

struct SharedPixelsLink;

class SharedPixels {
  public:
    // Asks the server once whether it can share pixels with this program.
    explicit SharedPixels(xcb_connection_t* c);
    SharedPixels(const SharedPixels&) = delete;
    SharedPixels& operator=(const SharedPixels&) = delete;
    // The images made here keep their memory until they go; their segments
    // are left to the server, which lets go of them with the connection.
    ~SharedPixels();

    bool available() const { return available_; }
    // An image of `size` in Format_RGB32, rows of exactly width * 4 bytes,
    // in memory the server has attached; a null image when it cannot be made
    // (the first refusal by the server turns sharing off for good).
    QImage make(QSize size);
    // The server's segment that holds `image`'s pixels; 0 for any other image.
    xcb_shm_seg_t segmentOf(const QImage& image) const;

  private:
    xcb_connection_t* c_;
    bool available_ = false;
    std::shared_ptr<SharedPixelsLink> link_; // shared with every image made here
};

} // namespace pm::qt
