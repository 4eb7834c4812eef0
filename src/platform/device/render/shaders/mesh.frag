R"glsl(
in vec3 shade;
in vec3 sunshine;
in vec3 shadowAt;
in vec4 surface;
out vec4 pixel;

void main() {
    vec3 light = shade + sunshine * sunlight(shadowAt);

    vec3 fromBlob = surface.xyz - blob.xyz;
    float under = 1.0 - smoothstep(0.55, 1.0, length(fromBlob.xz) / blob.w);
    under *= step(0.5, surface.w) * step(-0.6, fromBlob.y) * step(fromBlob.y, 0.04 + min(blobShape.y, 0.4));
    light *= 1.0 - blobShape.x * under * vec3(1.0, 0.96, 0.82);

    pixel = vec4(toScreen(light), 1.0);
}
)glsl"
