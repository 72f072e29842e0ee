/*
 * Opens an XCB connection beside SDL's and keeps it only if the window's pixels need no
 * conversion. Put then asks Shared for a segment of the surface's size and sends each rectangle,
 * clipped, through PutShared or, failing that, PutInRequests; one flush follows the last. sharing_
 * decides whether a segment is tried at all and, once cleared by a failed attempt, stays so. The
 * members have no lock, so calls on one object must not overlap.
 */
#include "platform/desktop/screen/x11_upload.h"

#include <SDL_syswm.h>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace desktop {

namespace {

// Requests stay well below the server's limit: a whole screen goes in bands of rows.
constexpr std::size_t kRequestBytes = 256 * 1024;

// XCB allocates its replies with malloc, so they are given back with free.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Whether the window's pixels are 32-bit words 0x00RRGGBB in the host's byte order, like the screen's.
// A direct-colour visual (Xvfb's default) has the layout too; its colour map is the window's business,
// as it is when SDL presents the same pixels.
bool LaidOutAsTheScreen(xcb_connection_t* c, xcb_window_t window, std::uint8_t& depth) {
    // Both replies are waited for; a null one means that the request failed, for instance because
    // the window is gone.
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
    ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    if (!attributes || !geometry || geometry->depth != 24)
        return false;
    depth = geometry->depth;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const auto hostOrder =
        std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != hostOrder)
        return false;
    // Depth counts the meaningful bits, not the storage. Rows are sent as width times four bytes
    // with no padding, so the server's format for this depth must take 32 bits a pixel.
    bool format = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            format = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    if (!format)
        return false;
    // The attributes give only the visual's id; its class and colour masks are found by searching
    // the depths of the screens.
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == attributes->visual)
                    return (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                            v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
                           v.data->red_mask == 0xFF0000 && v.data->green_mask == 0x00FF00 &&
                           v.data->blue_mask == 0x0000FF;
    return false;
}

} // namespace

std::unique_ptr<X11Upload> X11Upload::ForWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    // Window ids belong to the server, not to one client, so this second connection can draw into
    // SDL's window. xcb_connect does not return null: a failed connection is an object too and
    // must be disconnected.
    xcb_connection_t* c = xcb_connect(DisplayString(info.info.x11.display), nullptr);
    std::uint8_t depth = 0;
    if (xcb_connection_has_error(c) || !LaidOutAsTheScreen(c, xcb_window_t(info.info.x11.window), depth)) {
        xcb_disconnect(c);
        return nullptr;
    }
    return std::unique_ptr<X11Upload>(new X11Upload(c, std::uint32_t(info.info.x11.window), depth));
}

// The server's request limit comes in units of four bytes, hence the factor. The graphics context
// keeps its default values and goes when the connection closes.
X11Upload::X11Upload(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth)
    : connection_(connection), window_(window), gc_(xcb_generate_id(connection)), depth_(depth),
      maxRequestBytes_(
          std::min<std::size_t>(kRequestBytes, std::size_t(xcb_get_maximum_request_length(connection)) * 4)),
      sharing_(xcb_get_extension_data(connection, &xcb_shm_id)->present) {
    xcb_create_gc(connection_, gc_, window_, 0, nullptr);
}

X11Upload::~X11Upload() {
    ReleaseShared();
    xcb_disconnect(connection_);
}

bool X11Upload::Shared(int width, int height) {
    if (shared_ && width == width_ && height == height_)
        return true;
    ReleaseShared();
    if (!sharing_)
        return false;
    sharing_ = false; // until the segment is attached
    // Four bytes a pixel: a screen of 800 × 600 takes 1,920,000 bytes.
    int id = ::shmget(IPC_PRIVATE, std::size_t(width) * std::size_t(height) * 4, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void* address = ::shmat(id, nullptr, 0);
    xcb_shm_seg_t segment = xcb_generate_id(connection_);
    // The checked attach waits for the server's answer, as shared_ may be set only once the server
    // has the segment. The last argument asks for read-only access on the server's side.
    xcb_generic_error_t* error =
        address == reinterpret_cast<void*>(-1)
            ? nullptr
            : xcb_request_check(connection_,
                                xcb_shm_attach_checked(connection_, segment, std::uint32_t(id), 1));
    // Marked for removal at once: it goes when the server and this process have both let go of it,
    // however either ends.
    ::shmctl(id, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1))
        return false;
    if (error) { // a server on another machine, or one that may not read this process's memory
        std::free(error);
        ::shmdt(address);
        return false;
    }
    sharing_ = true;
    segment_ = segment;
    shared_ = static_cast<std::uint8_t*>(address);
    width_ = width;
    height_ = height;
    return true;
}

void X11Upload::ReleaseShared() {
    if (!shared_)
        return;
    // The server takes a connection's requests in order, so images already asked for are read
    // before it detaches. A null shared_ is what marks the segment as gone; width_ and height_
    // keep their old values.
    xcb_shm_detach(connection_, segment_);
    xcb_flush(connection_);
    ::shmdt(shared_);
    shared_ = nullptr;
    segment_ = 0;
}

void X11Upload::PutShared(const std::uint8_t* data, int stride, const Rect& r) {
    // A rectangle keeps its screen position in the segment, so the two offsets differ only by
    // stride. At width 800, x = 10 and y = 2 start at byte 2 * 3200 + 40 = 6440 of the segment.
    const std::size_t rowBytes = std::size_t(r.w) * 4, sharedStride = std::size_t(width_) * 4;
    for (int y = r.y; y < r.bottom(); ++y)
        std::memcpy(shared_ + std::size_t(y) * sharedStride + std::size_t(r.x) * 4,
                    data + std::size_t(y) * std::size_t(stride) + std::size_t(r.x) * 4, rowBytes);
    // The request names the whole image's size, the part to read and the same place in the window;
    // the zero before segment_ asks for no completion event.
    xcb_shm_put_image(connection_, window_, gc_, std::uint16_t(width_), std::uint16_t(height_),
                      std::uint16_t(r.x), std::uint16_t(r.y), std::uint16_t(r.w), std::uint16_t(r.h),
                      std::int16_t(r.x), std::int16_t(r.y), depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_,
                      0);
}

void X11Upload::PutInRequests(const std::uint8_t* data, int stride, const Rect& r) {
    constexpr std::size_t kHeader = 24; // the PutImage request before its pixels
    const std::size_t rowBytes = std::size_t(r.w) * 4;
    // With a limit of 262,144 bytes and a width of 800, a row takes 3200 bytes and a band holds 81
    // rows, so 600 rows go as seven full bands and one of 33. The width must not be zero here; Put
    // skips empty rectangles.
    const int band = int(std::max<std::size_t>(1, (maxRequestBytes_ - kHeader) / rowBytes));
    for (int top = r.y; top < r.bottom(); top += band) {
        const int rows = std::min(band, r.bottom() - top);
        // The buffer can be refilled for the next band because xcb_put_image has copied or written
        // the bytes by the time it returns.
        rows_.resize(rowBytes * std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            std::memcpy(rows_.data() + rowBytes * std::size_t(row),
                        data + std::size_t(top + row) * std::size_t(stride) + std::size_t(r.x) * 4, rowBytes);
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, std::uint16_t(r.w),
                      std::uint16_t(rows), std::int16_t(r.x), std::int16_t(top), 0, depth_,
                      std::uint32_t(rows_.size()), rows_.data());
    }
}

void X11Upload::Put(cairo_surface_t* pixels, const std::vector<Rect>& rects) {
    const int width = cairo_image_surface_get_width(pixels), height = cairo_image_surface_get_height(pixels);
    const int stride = cairo_image_surface_get_stride(pixels);
    const std::uint8_t* data = cairo_image_surface_get_data(pixels);
    const bool shared = Shared(width, height);
    for (const Rect& asked : rects) {
        // Clipping to the surface keeps the row copies inside both the source pixels and the
        // segment.
        const Rect r = asked.Intersect(Rect{0, 0, width, height});
        if (r.empty())
            continue;
        if (shared)
            PutShared(data, stride, r);
        else
            PutInRequests(data, stride, r);
    }
    xcb_flush(connection_);
    // Nothing is asked of the server; what it may have said (an error after the window went) is dropped.
    while (xcb_generic_event_t* e = xcb_poll_for_queued_event(connection_))
        std::free(e);
}

} // namespace desktop
