#pragma once
// A drawing surface for pictures, on cairo: the few things a browser canvas does that the
// advertising picture needs, in pixels from the top-left corner, texts placed by their baseline.
//
// Texts are drawn in Arial bold, which fontconfig finds as its metric twin Liberation Sans on
// Linux, so a line measures the same width as in the browser and wraps at the same word.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace koralis::picture {

class PictureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    // 0x4c261c → (76, 38, 28), as the colours are written in CSS.
    static constexpr Colour hex(std::uint32_t rgb) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb)};
    }
    bool operator==(const Colour&) const = default;
};

struct GradientStop {
    double offset;  // 0 to 1
    Colour colour;
};

// A decoded photo, ready to be drawn any number of times.
class Photo {
  public:
    ~Photo();
    Photo(Photo&&) noexcept;
    Photo& operator=(Photo&&) noexcept;
    // Its own size, whatever size it was decoded at.
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    friend class Canvas;
    friend std::optional<Photo> decodePhoto(const std::vector<std::uint8_t>&, int, int);
    Photo(void* surface, int width, int height);
    void* surface_;
    int width_;
    int height_;
};

// A JPEG, PNG or WebP as its bytes say (whatever a data URL declared), decoded for drawing into
// a box of `boxWidth` × `boxHeight` (a large JPEG is decoded no larger than it is drawn).
// nullopt when the bytes are no readable picture.
std::optional<Photo> decodePhoto(const std::vector<std::uint8_t>& bytes, int boxWidth,
                                 int boxHeight);

class Canvas {
  public:
    // Throws PictureError when no surface can be had.
    Canvas(int width, int height);
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // The whole canvas, along the line from (x0, y0) to (x1, y1).
    void fillLinearGradient(double x0, double y0, double x1, double y1,
                            const std::vector<GradientStop>& stops);
    // A rectangle whose corners are turned by quadratic curves of `radius` (at most half the
    // width and half the height), the corner itself being the control point.
    void fillRoundedRect(double x, double y, double width, double height, double radius,
                         Colour colour);
    // The photo stretched into the box.
    void drawPhoto(const Photo& photo, double x, double y, double width, double height);

    // The size in pixels of the bold face that "700 …px Arial" and "900 …px Arial" both give.
    void setFont(double sizePx);
    void setFillColour(Colour colour);
    // The advance width of `utf8` in the current font.
    double measureText(std::string_view utf8);
    virtual void fillText(std::string_view utf8, double x, double y);

    // The canvas as a JPEG at `quality` (1–100).
    std::vector<std::uint8_t> jpeg(int quality);

  private:
    void check(const char* what);

    int width_;
    int height_;
    void* surface_;
    void* context_;
    Colour fill_{};
};

// Draws `text` word by word from (x, y), starting a new line `lineHeight` lower whenever the
// next word would pass `maxWidth`, and stops after `maxLines` lines (the rest is dropped, with no
// ellipsis). A word wider than the whole width stands alone on its line. Returns the y under the
// last line drawn.
double wrapText(Canvas& canvas, std::string_view text, double x, double y, double maxWidth,
                double lineHeight, int maxLines = 99);

}  // namespace koralis::picture
