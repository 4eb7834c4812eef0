R"glsl(
in vec2 corner;
in vec4 paint;
flat in vec2 style; // x: a ParticleShape, y: glow
out vec4 pixel;

void main() {
    vec2 p = abs(corner);
    float radius = length(corner);
    float outline = radius;
    if (style.x == 2.0) outline = sqrt(p.x) + sqrt(p.y);
    if (style.x == 3.0) outline = p.x * 2.6 + p.y * p.y;
    if (style.x == 4.0) outline = max(p.x * 1.7, p.y);
    if (style.x == 5.0) outline = abs(radius - 0.88) / 0.12;
    float cover = clamp((1.0 - outline) / fwidth(outline), 0.0, 1.0);
    bool soft = style.x == 1.0;
    if (soft) cover = max(1.0 - radius, 0.0) * max(1.0 - radius, 0.0);

    // Soft, glowing particles add their light instead of hiding what is behind them.
    float alpha = paint.a * cover;
    pixel = vec4(paint.rgb * alpha, soft ? alpha * (1.0 - 0.7 * style.y) : alpha);
}
)glsl"
