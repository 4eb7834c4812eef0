/*
 * Flattens paths, arcs and boxes into runs of points when a contour is built, so that the distance
 * and inside queries only have to walk straight edges. Turned copies are appended as further runs,
 * which the queries treat like the originals. The two queries differ on open runs: one measures
 * just the edges that are there, the other closes the run first.
 */
#include "pictures/contour.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace toehold::bake {
namespace {

constexpr int stepsPerCurve = 24;
constexpr int stepsPerArc = 96;

/// Appends a Bézier curve of any degree that starts where the run ends.
void appendCurve(std::vector<Vec2>& run, std::vector<Vec2> controls) {
    // The run's last point becomes the first control, so the run must not be empty. The path
    // reader ensures this by refusing other commands before the first M.
    controls.insert(controls.begin(), run.back());
    const int steps = controls.size() == 2 ? 1 : stepsPerCurve;
    for (int step = 1; step <= steps; ++step) {
        auto points = controls;
        // Each pass blends neighbours and leaves one point fewer, until the front one lies on the
        // curve. Halfway along controls 0, 1, 1 the passes give 0.5, 1 and then 0.75.
        for (auto count = points.size(); count > 1; --count)
            for (std::size_t i = 0; i + 1 < count; ++i)
                points[i] = glm::mix(points[i], points[i + 1], float(step) / float(steps));
        run.push_back(points.front());
    }
}

} // namespace

Contour Contour::path(const std::string& commands) {
    const auto malformed = [&] { return std::invalid_argument("not a path of M, L, Q, C and Z commands"); };
    std::istringstream words(commands);
    const auto readPoints = [&](std::size_t count) {
        std::vector<Vec2> points(count);
        for (Vec2& point : points)
            if (!(words >> point.x >> point.y)) throw malformed();
        return points;
    };

    Contour contour;
    for (char command = 0; words >> command;) {
        // The place in the string plus one is the number of points to read: 1 for L, 2 for Q, 3
        // for C. Each group of points needs its own letter, as a digit here counts as an unknown
        // command.
        const auto degree = std::string_view("LQC").find(command);
        if (command == 'M') contour.runs_.push_back(readPoints(1));
        else if (contour.runs_.empty()) throw malformed();
        else if (command == 'Z') appendCurve(contour.runs_.back(), {contour.runs_.back().front()});
        else if (degree != std::string_view::npos) appendCurve(contour.runs_.back(), readPoints(degree + 1));
        else throw malformed();
    }
    return contour;
}

Contour Contour::arc(Vec2 center, float radius, float from, float to) {
    Contour contour;
    auto& run = contour.runs_.emplace_back();
    for (int step = 0; step <= stepsPerArc; ++step) {
        const float angle = glm::radians(glm::mix(from, to, float(step) / stepsPerArc));
        // The sine is negated because y points down: 90 degrees lands above the centre.
        run.push_back(center + radius * Vec2(std::cos(angle), -std::sin(angle)));
    }
    return contour;
}

Contour Contour::box(Vec2 corner, Vec2 size) {
    Contour contour;
    // The first corner is repeated because the distance query does not close runs itself.
    contour.runs_.push_back({corner, corner + Vec2(size.x, 0), corner + size, corner + Vec2(0, size.y), corner});
    return contour;
}

void Contour::repeatAround(Vec2 center, int count) {
    // Copied first, because the loop appends to the list it would otherwise be reading.
    const auto originals = runs_;
    for (int copy = 1; copy < count; ++copy) {
        const float angle = glm::radians(360.0f * float(copy) / float(count));
        const glm::mat2 turn(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle));
        for (auto run : originals) {
            for (Vec2& point : run) point = center + turn * (point - center);
            runs_.push_back(std::move(run));
        }
    }
}

float Contour::distanceToEdge(Vec2 point) const {
    float nearest = std::numeric_limits<float>::max();
    for (const auto& run : runs_)
        for (std::size_t i = 1; i < run.size(); ++i) {
            const Vec2 edge = run[i] - run[i - 1];
            const Vec2 offset = point - run[i - 1];
            // Clamping keeps the nearest point on the edge. The tiny floor avoids 0/0 on an edge
            // of no length, which is then measured as a point.
            const float along = std::clamp(glm::dot(offset, edge) / std::max(glm::dot(edge, edge), 1e-12f), 0.f, 1.f);
            const Vec2 gap = offset - edge * along;
            nearest = std::min(nearest, glm::dot(gap, gap));
        }
    return std::sqrt(nearest);
}

bool Contour::encloses(Vec2 point) const {
    // Runs are tested one by one, so overlapping runs join and a run within another cuts no hole.
    return std::ranges::any_of(runs_, [&](const auto& run) {
        bool inside = false;
        for (std::size_t i = 0; i < run.size(); ++i) {
            const Vec2 a = run[i];
            const Vec2 b = run[(i + 1) % run.size()];
            // Counts crossings to the right of the point. A level edge fails the first test, so
            // the division never meets a zero.
            if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x))
                inside = !inside;
        }
        return inside;
    });
}

} // namespace toehold::bake
