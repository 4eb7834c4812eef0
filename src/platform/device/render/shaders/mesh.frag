R"glsl(
uniform sampler2D noise;
in vec3 shade;
in vec3 sunshine;
in vec3 shadowAt;
in vec3 mottle;
in vec4 surface;
out vec4 pixel;

void main() {
#ifdef MELTS_WITHIN
    vec2 cell = mod(floor(gl_FragCoord.xy), 2.0), block = mod(floor(gl_FragCoord.xy / 2.0), 2.0);
    float dither = fract(cell.x * 0.5 + cell.y * 0.75) + fract(block.x * 0.5 + block.y * 0.75) / 4.0;
    if (distance(surface.xyz, eye.xyz) < MELTS_WITHIN * (0.6 + 0.4 * dither)) discard;
#endif
    vec3 light = shade + sunshine * sunlight(shadowAt);

    vec3 fromBlob = surface.xyz - blob.xyz;
    float under = 1.0 - smoothstep(0.55, 1.0, length(fromBlob.xz) / blob.w);
    under *= step(0.5, surface.w) * step(-0.6, fromBlob.y) * step(fromBlob.y, 0.04 + min(blobShape.y, 0.4));
    light *= 1.0 - blobShape.x * under * vec3(1.0, 0.96, 0.82);

    // Faint dabs, like brushwork, give the eye something to hold on to on a wide floor or wall.
    vec2 dabs = textureLod(noise, mottle.xy, 0.0).gb;
    float dab = smoothstep(0.5, 0.54, 0.45 * dabs.x + 0.6 * dabs.y) * 0.03 + dabs.x * 0.05 - 0.03;
    pixel = vec4(toScreen(light) * (1.0 - dab * mottle.z * vec3(1.2, 1.0, 0.6)), 1.0);
}
)glsl"
