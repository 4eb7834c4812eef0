R"glsl(
in vec2 corner;
in vec4 paint;
flat in vec2 style; // x: a ParticleShape, y: glow
out vec4 pixel;

void main() {
    vec2 p = abs(corner);
    float radius = length(corner);
    float outline = radius;
    vec3 color = paint.rgb;
    if (style.x == 0.0) {
        // Smoke is lumpy and has a shaded side; a flame's disc has neither.
        outline *= 1.0 + 0.13 * (1.0 - style.y) * (1.0 - abs(sin(atan(corner.y, corner.x) * 3.0)));
        float shaded = smoothstep(0.8, 0.86, distance(corner, vec2(-0.2, 0.3))) * (1.0 - style.y);
        color *= 1.0 - shaded * vec3(0.16, 0.13, 0.05);
    }
    if (style.x == 2.0) outline = sqrt(p.x) + sqrt(p.y);
    if (style.x == 3.0) outline = p.x * 2.6 + p.y * p.y;
    if (style.x == 4.0) outline = max(p.x * 1.7, p.y);
    if (style.x == 5.0) outline = abs(radius - 0.88) / 0.12;
    float cover = clamp((1.0 - outline) / fwidth(outline), 0.0, 1.0);
    bool soft = style.x == 1.0;
    if (soft) cover = max(1.0 - radius, 0.0) * max(1.0 - radius, 0.0);

    // Soft, glowing particles add their light instead of hiding what is behind them.
    float alpha = paint.a * cover;
    pixel = vec4(color * alpha, soft ? alpha * (1.0 - 0.7 * style.y) : alpha);
}
)glsl"
