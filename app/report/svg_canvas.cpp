/*
 * Builds an SVG drawing as one growing string: drawing calls append elements to body_, and Finish
 * wraps that body in the root element. Shapes go through Shape, which closes the tag and adds the
 * optional title, while Text appends its own element. SVG paints in document order, so a later
 * call lies over an earlier one. Finish leaves body_ as it is, so drawing can go on after it.
 */
#include "app/report/svg_canvas.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/report/html_text.hpp"

namespace app::report {

namespace {

std::string Points(const std::vector<std::pair<double, double>>& points) {
    std::string text;
    for (const auto& [x, y] : points)
        text += fmt::format("{:.1f},{:.1f} ", x, y);
    return text;
}

}  // namespace

SvgCanvas::SvgCanvas(double width, double height, std::string_view label)
    : width_(width), height_(height), label_(Html(label)) {}

void SvgCanvas::Shape(std::string element, std::string_view title) {
    // The colours are our own literals; only titles and texts come from the trace.
    if (title.empty()) {
        body_ += element + "/>\n";
        return;
    }
    // `element` comes without its closing bracket and must start with '<', the name and a space,
    // because the name is cut out for the closing tag: in "<rect x=..." the space is at 5, so
    // substr(1, 4) gives "rect".
    body_ += element + "><title>" + Html(title, 300) + "</title></" +
             element.substr(1, element.find(' ') - 1) + ">\n";
}

void SvgCanvas::Rect(double x, double y, double w, double h, std::string_view fill,
                     std::string_view title) {
    // SVG does not accept negative sizes, so they become 0 here; x and y stay as given.
    Shape(fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
                      "fill=\"{}\"",
                      x, y, std::max(0.0, w), std::max(0.0, h), fill),
          title);
}

void SvgCanvas::Line(double x1, double y1, double x2, double y2, std::string_view stroke,
                     double width) {
    Shape(fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" "
                      "stroke=\"{}\" stroke-width=\"{}\"",
                      x1, y1, x2, y2, stroke, width),
          {});
}

void SvgCanvas::Polyline(const std::vector<std::pair<double, double>>& points,
                         std::string_view stroke, double width) {
    Shape(fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{}\" "
                      "stroke-linejoin=\"round\"",
                      Points(points), stroke, width),
          {});
}

void SvgCanvas::Polygon(const std::vector<std::pair<double, double>>& points, std::string_view fill,
                        std::string_view title) {
    Shape(fmt::format("<polygon points=\"{}\" fill=\"{}\"", Points(points), fill), title);
}

void SvgCanvas::Circle(double cx, double cy, double r, std::string_view fill,
                       std::string_view title) {
    Shape(fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"{:.1f}\" fill=\"{}\"", cx, cy, r,
                      fill),
          title);
}

void SvgCanvas::Text(double x, double y, std::string_view text, std::string_view anchor,
                     double size, std::string_view fill) {
    body_ += fmt::format(
        "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"{}\" font-size=\"{}\" fill=\"{}\">{}"
        "</text>\n",
        x, y, anchor, size, fill, Html(text, 120));
}

std::string SvgCanvas::Finish() const {
    // label_ was escaped in the constructor and body_ is markup already, so neither goes through
    // Html again.
    return fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
        "viewBox=\"0 0 {0} {1}\" role=\"img\" aria-label=\"{2}\" "
        "font-family=\"sans-serif\">\n{3}</svg>\n",
        width_, height_, label_, body_);
}

}  // namespace app::report
