#include "driver/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace pm::wayland {

namespace {

void onRelease(void* data, wl_buffer*) {
    static_cast<ShmBuffer*>(data)->released();
}

const wl_buffer_listener kBufferListener{onRelease};

} // namespace

ShmBuffer::ShmBuffer(wl_shm* shm, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const int stride = width * 4;
    bytes_ = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    const int fd = memfd_create("pm-wayland-buffer", MFD_CLOEXEC);
    if (fd < 0) return;
    if (ftruncate(fd, static_cast<off_t>(bytes_)) != 0) {
        close(fd);
        return;
    }
    data_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data_ == MAP_FAILED) {
        data_ = nullptr;
        close(fd);
        return;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes_));
    // ARGB: what no window covers stays clear (a new memfd holds zeros).
    buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_buffer_add_listener(buffer_, &kBufferListener, this);
    // ARGB8888 is the 32-bit word 0xAARRGGBB in the machine's order: Qt's RGB32
    // (0xffRRGGBB) where the windows' pixels are copied, opaque.
    image_ = QImage(static_cast<uchar*>(data_), width, height, stride, QImage::Format_RGB32);
}

ShmBuffer::~ShmBuffer() {
    image_ = QImage();
    if (buffer_) wl_buffer_destroy(buffer_);
    if (data_) munmap(data_, bytes_);
}

} // namespace pm::wayland
