R"glsl(
uniform sampler2D noise;
uniform sampler2D shore; // the square root of the distance to land, over 12 m
in vec3 world;
out vec4 pixel;

void main() {
    vec3 view = world - eye.xyz;
    float range = length(view);
    view /= range;
    float seconds = eye.w;

    vec4 swell = texture(noise, world.xz * 0.0045 + seconds * vec2(0.0012, 0.0007));
    vec4 chop = texture(noise, world.zx * vec2(0.034, 0.021) + swell.gb * 0.12 - seconds * vec2(0.006, 0.004));
    float toLand = texture(shore, (world.xz - shoreArea.xy) * shoreArea.z).r;
    toLand *= toLand * 12.0;

    // From high up the waves are too fine to see, and currents and the shadows of clouds take their place.
    vec4 wide = texture(noise, world.xz * 0.00042 + swell.gb * 0.012 + seconds * vec2(0.0006, 0.0002));
    float afar = smoothstep(40.0, 300.0, range);
    float current = smoothstep(0.56, 0.6, wide.b) * 0.12 + smoothstep(0.7, 0.73, wide.b) * 0.16;

    float shallow = 1.0 - smoothstep(0.0, 11.0, toLand + (swell.b - 0.5) * 2.0);
    vec3 water = mix(deepColor.rgb, shallowColor.rgb, 0.26 * swell.g + 0.1 * chop.g + 0.7 * shallow + (current - 0.1) * afar);
    water *= 1.0 - 0.24 * afar * smoothstep(0.3, 0.42, wide.r);

    // Pale wave lines wander where the two layers cross.
    float nearby = 1.0 / (1.0 + range * 0.012);
    float crossing = abs(chop.b + swell.b * 0.5 - 0.75);
    float line = (1.0 - smoothstep(0.008, 0.022 + range * 0.0002, crossing)) * smoothstep(0.35, 0.7, chop.g);
    water = mix(water, shallowColor.rgb * 0.8 + 0.4, line * nearby * 0.6);

    water += afar * 0.5 * smoothstep(1.48, 1.56, chop.b + swell.b) * smoothstep(0.35, 0.6, wide.g);

    float lap = fract(toLand * 0.7 + seconds * 0.2 + chop.g * 0.9);
    float foam = smoothstep(0.7, 0.75, lap) * (1.0 - smoothstep(0.9, 0.95, lap)) * (1.0 - smoothstep(0.6, 2.4, toLand));
    foam = max(foam * 0.7, 1.0 - smoothstep(0.0, 0.08, toLand - 0.1 - 0.4 * chop.b));
    water = mix(water, vec3(0.95), foam);

    float sun = sunlight((worldToShadow * vec4(world + vec3(chop.g - 0.5, 0.1, chop.b - 0.5) * 0.6, 1.0)).xyz);
    vec3 light = water * (skyLight.rgb * 1.1 + sunColor.rgb * (0.25 + 0.35 * sun));

    vec3 normal = normalize(vec3(chop.g - 0.5 + swell.b - 0.5, 3.5 + 5.0 * afar, chop.b - 0.5 + swell.g - 0.5));
    vec3 mirrored = reflect(view, normal);
    float glancing = 1.0 + view.y;
    glancing *= glancing;
    glancing *= glancing;
    light = mix(light, mix(zenithColor.rgb, horizonColor.rgb, 0.4), 0.3 * glancing * glancing);
    float glint = dot(mirrored, toSun.xyz);
    light += sunColor.rgb * sun * (0.9 * smoothstep(0.985, 0.998, glint) * max(line, 0.25) * nearby + vec3(0.06, 0.14, 0.1) * smoothstep(0.9, 1.0, glint));

    float fog = fogAmount(range * 0.25);
    pixel = vec4(toScreen(mix(light, haze(view), fog * fog)), 1.0);
}
)glsl"
