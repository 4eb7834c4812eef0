R"glsl(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 toClip;
uniform vec2 flip; // v becomes flip.x + flip.y * v
out vec4 at;       // the picture's coordinates, then the list's
out vec4 paint;

void main() {
    at = vec4(uv.x, flip.x + flip.y * uv.y, position.xy);
    paint = vec4(color.rgb * color.a, color.a);
    gl_Position = toClip * vec4(position, 1.0);
}
)glsl"
