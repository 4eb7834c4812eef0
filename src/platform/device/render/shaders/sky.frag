R"glsl(
uniform sampler2D noise; // r: billows
in vec3 ray;
out vec4 pixel;

void main() {
    vec3 direction = normalize(ray);
    vec3 light = skyColor(direction);
    float height = max(direction.y, 0.0);

    float sunward = max(dot(direction, toSun.xyz), 0.0);
    float halo = sunward * sunward * sunward * sunward;
    halo *= halo * halo * halo;
    light += sunColor.rgb * (0.12 * halo + 0.5 * smoothstep(0.992, 1.004, sunward) +
                             3.0 * smoothstep(0.9988, 0.9991, sunward));

    // Clouds lie on a bowl, so that they stand up as banks at the horizon instead of thinning to lines.
    vec2 onBowl = direction.xz / (height + 0.32);
    vec2 drift = onBowl * 0.36 + eye.w * vec2(0.0016, 0.0006) + eye.xz * 0.00006;
    float billow = texture(noise, drift).r;
    float above = texture(noise, drift - onBowl * 0.011 + toSun.xz * 0.006).r;
    // The higher the climb, the more of them have sunk to the horizon.
    float overhead = height * (1.25 + max(eye.y, 0.0) * 0.014);
    float threshold = max(0.9 - 1.1 * cloudColor.w + overhead * (1.3 - cloudColor.w), 0.02);
    float cloud = smoothstep(threshold, threshold + 0.03 + 0.02 * height, billow) * smoothstep(0.0, 0.07, height);
    float lit = smoothstep(-0.13, 0.1, billow - above);
    vec3 cloudLight = mix(mix(light, cloudColor.rgb, 0.45), cloudColor.rgb + sunColor.rgb * 0.12, lit);

    vec3 cell = direction * 110.0;
    vec3 seed = fract(floor(cell) * vec3(0.1031, 0.11369, 0.13787));
    seed += dot(seed, seed.yzx + 19.19);
    float star = max(fract((seed.x + seed.y) * seed.z) - 0.975, 0.0) * 40.0;
    light += zenithColor.w * star * height * 3.0 * (1.0 - smoothstep(0.05, 0.3, length(fract(cell) - 0.5)));

    pixel = vec4(toScreen(mix(light, cloudLight, cloud * min(0.55 + 2.5 * height, 0.95))), 1.0);
}
)glsl"
