#pragma once
#include "hx/Class.hpp"
#include "hx/Object.hpp"

namespace openfl {

class Rectangle : public hx::Object {
    HX_CLASS(Rectangle, hx::Object)
    Rectangle(double x = 0, double y = 0, double width = 0, double height = 0)
        : x(x), y(y), width(width), height(height) {}

    double x, y, width, height;

    double get_left() const { return x; }
    double get_top() const { return y; }
    double get_right() const { return x + width; }
    double get_bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    // The overlap of the two, or an empty rectangle at 0,0 when they do not meet.
    hx::Ref<Rectangle> intersection(const Rectangle& other) const;
    void setTo(double x, double y, double width, double height);
};

} // namespace openfl
