R"glsl(
layout(location = 0) in vec3 position; // on a dome around the eye
out vec3 ray;

void main() {
    ray = position;
    gl_Position = (worldToClip * vec4(position, 0.0)).xyww;
}
)glsl"
