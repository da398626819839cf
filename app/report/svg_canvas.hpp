#pragma once
// A small SVG writer for the report's charts: shapes and texts in user units, every text escaped,
// each shape with an optional hover title. Inline in HTML; no fonts or files outside the page.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app::report {

class SvgCanvas {
  public:
    // `label` names the chart for assistive technology.
    SvgCanvas(double width, double height, std::string_view label);

    void Rect(double x, double y, double w, double h, std::string_view fill,
              std::string_view title = {});
    void Line(double x1, double y1, double x2, double y2, std::string_view stroke,
              double width = 1.0);
    // An open line through `points`.
    void Polyline(const std::vector<std::pair<double, double>>& points, std::string_view stroke,
                  double width = 2.0);
    void Polygon(const std::vector<std::pair<double, double>>& points, std::string_view fill,
                 std::string_view title = {});
    void Circle(double cx, double cy, double r, std::string_view fill, std::string_view title = {});
    // anchor: start, middle or end.
    void Text(double x, double y, std::string_view text, std::string_view anchor = "start",
              double size = 11.0, std::string_view fill = "#333");

    std::string Finish() const;

  private:
    void Shape(std::string element, std::string_view title);

    double width_;
    double height_;
    std::string label_;
    std::string body_;
};

}  // namespace app::report
