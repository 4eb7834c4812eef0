R"glsl(
layout(location = 0) in vec3 position; // on a disc around the eye
out vec3 world;

void main() {
    world = vec3(eye.x + position.x, deepColor.w, eye.z + position.z);
    gl_Position = worldToClip * vec4(world, 1.0);
}
)glsl"
