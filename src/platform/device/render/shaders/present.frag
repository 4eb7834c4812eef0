R"glsl(
uniform sampler2D picture;
uniform vec2 texel;
in vec2 at;
out vec4 pixel;

float brightness(float x, float y) { return dot(textureLod(picture, at + vec2(x, y) * texel, 0.0).rg, vec2(0.35, 0.65)); }

// Blurs along edges and never across them, which takes the steps out of a picture with one sample to the pixel.
void main() {
    float rising = brightness(0.5, 0.5) - brightness(-0.5, -0.5);
    float falling = brightness(0.5, -0.5) - brightness(-0.5, 0.5);
    vec2 along = vec2(falling - rising, falling + rising);
    along /= min(abs(along.x), abs(along.y)) + 0.06;
    vec2 reach = along * texel * (0.4 / max(1.0, max(abs(along.x), abs(along.y)) / 2.2));
    pixel = vec4(0.5 * (textureLod(picture, at + reach, 0.0).rgb + textureLod(picture, at - reach, 0.0).rgb), 1.0);
}
)glsl"
