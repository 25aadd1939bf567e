// One wl_shm buffer of ARGB pixels in memory of its own (a memfd), seen by
// the driver as a QImage whose rows are the compositor's. The compositor
// holds it from its commit until it says release: busy() meanwhile.
#pragma once

#include <QImage>

struct wl_buffer;
struct wl_shm;

namespace pm::wayland {

class ShmBuffer {
  public:
    ShmBuffer(wl_shm* shm, int width, int height);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    bool ok() const { return buffer_ != nullptr; }
    wl_buffer* buffer() const { return buffer_; }
    QImage& image() { return image_; }
    bool busy() const { return busy_; }
    void setBusy() { busy_ = true; }
    void released() { busy_ = false; }

  private:
    wl_buffer* buffer_ = nullptr;
    void* data_ = nullptr;
    std::size_t bytes_ = 0;
    QImage image_;
    bool busy_ = false;
};

} // namespace pm::wayland
