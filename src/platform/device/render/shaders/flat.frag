R"glsl(
uniform sampler2D picture; // premultiplied
uniform vec4 clip;
in vec4 at;
in vec4 paint;
out vec4 pixel;

void main() {
    vec2 inside = step(clip.xy, at.zw) * step(at.zw, clip.zw);
    pixel = texture(picture, at.xy, -0.4) * paint * inside.x * inside.y;
}
)glsl"
