/*
 * Paints a picture by measuring, at the centre of each pixel, the signed distance to every figure
 * and turning it into coverage. A first pass lays the common ink outline, and a second lays the
 * figures over it in their order, reusing the distances. Lengths stay in view units throughout,
 * and only the pixel size ties them to the output.
 */
#include "pictures/sheet.h"

namespace toehold::bake {
namespace {

/// Below 0 inside the figure.
float signedDistance(const Figure& figure, Vec2 point) {
    const float toEdge = figure.contour.distanceToEdge(point);
    if (figure.line > 0) return toEdge - figure.line / 2;
    return (figure.contour.encloses(point) ? -toEdge : toEdge) - figure.grow;
}

// Gives one half on the edge itself, 1 from softness inside and 0 from softness outside, so
// softness must be above 0.
float coverage(float distance, float softness) { return glm::smoothstep(-softness, softness, -distance); }

/// Colours are premultiplied while a pixel is being painted.
void layOver(Color& pixel, Color paint, float amount) {
    const float alpha = paint.a * amount;
    pixel = paint.withAlpha(1) * alpha + pixel * (1 - alpha);
}

} // namespace

void Figure::describe(Fields& f) {
    f("color", color)("to", to)("opacity", opacity)("line", line)("grow", grow)("blur", blur)("fadeOut", fadeOut);
    f("around", around)("inside", inside)("edged", edged);
    if (const auto path = f.take("path")) {
        try {
            contour = Contour::path(path->text());
        } catch (const std::invalid_argument& error) {
            path->fail(error.what());
        }
    } else if (const auto circle = f.take("circle")) {
        const auto [x, y, radius] = readAs<std::array<float, 3>>(*circle);
        contour = Contour::arc({x, y}, radius, 0, 360);
    } else if (const auto arc = f.take("arc")) {
        const auto [x, y, radius, from, until] = readAs<std::array<float, 5>>(*arc);
        contour = Contour::arc({x, y}, radius, from, until);
    } else if (const auto box = f.take("box")) {
        const auto [x, y, width, height] = readAs<std::array<float, 4>>(*box);
        // The box shrinks by the rounding, which the growth then gives back with round corners: 10
        // by 6 with 2 becomes 6 by 2, and swells to 10 by 6 again.
        f("round", grow);
        contour = Contour::box(Vec2(x, y) + grow, Vec2(width, height) - 2 * grow);
    } else {
        f.source().fail("a figure needs a path, a circle, an arc or a box");
    }
}

void Sheet::describe(Fields& f) {
    f("view", view)("pixels", pixels)("outline", outline).required("pictures", pictures);
}

Picture Sheet::draw(std::vector<Figure> figures) const {
    // The figures are this call's own copy, so the repeats do not pile up in the sheet.
    for (Figure& figure : figures) figure.contour.repeatAround(view / 2.0f, figure.around);
    const Color ink = Color::parse("ink").value();
    // View units per pixel: a view 32 wide at 128 pixels gives 0.25, and an edge that fades over
    // 1.5 pixels in all.
    const float unit = view.x / float(pixels);
    const float crisp = 0.75f * unit;
    std::vector<float> distances(figures.size());

    const auto colorAt = [&](Vec2 point) {
        Color pixel = colors::clear;
        // All outlines go down before any fill, so fills cover the ink between figures that touch.
        for (std::size_t i = 0; i < figures.size(); ++i) {
            distances[i] = signedDistance(figures[i], point);
            if (outline > 0 && !figures[i].inside) layOver(pixel, ink, coverage(distances[i] - outline, crisp));
        }
        // The strongest figure paint so far at this point. Ink does not count, so an inside figure
        // that comes first paints nothing.
        float painted = 0;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const Figure& figure = figures[i];
            if (figure.edged) layOver(pixel, ink, coverage(distances[i] - 0.8f * outline, crisp));
            float amount = figure.opacity * coverage(distances[i], crisp + figure.blur);
            if (figure.fadeOut > 0) amount *= clamp01(1 - glm::distance(point, view / 2.0f) / figure.fadeOut);
            if (figure.inside) amount *= painted;
            painted = std::max(painted, amount);
            layOver(pixel, figure.color + (figure.to.value_or(figure.color) - figure.color) * (point.y / view.y),
                    amount);
        }
        // Filtering blends clear pixels into the edge, so they take the edge's colour.
        if (pixel.a <= 0) return (outline > 0 ? ink : figures.front().color).withAlpha(0);
        return (pixel * (1 / pixel.a)).withAlpha(pixel.a);
    };

    Picture picture(pixels, int(std::lround(view.y / unit)));
    // Without figures the loop is skipped, as the colour of a clear pixel may be taken from the
    // first one.
    for (int y = 0; y < picture.height && !figures.empty(); ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Color color = colorAt((Vec2(x, y) + 0.5f) * unit);
            picture.at(x, y) = glm::round(glm::clamp(Vec4(color.r, color.g, color.b, color.a), 0.0f, 1.0f) * 255.0f);
        }
    return picture;
}

} // namespace toehold::bake
