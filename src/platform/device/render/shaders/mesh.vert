R"glsl(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 paint; // the square root of the colour, and how much it glows
layout(location = 3) in vec4 row0;  // the instance's pose
layout(location = 4) in vec4 row1;
layout(location = 5) in vec4 row2;
layout(location = 6) in vec4 tint;  // w: added glow

#ifdef SKINNED
layout(location = 7) in vec4 joints;
layout(location = 8) in vec4 weights;
uniform mat3x4 bones[MAX_BONES];
#endif

#ifndef DEPTH_ONLY
out vec3 shade;     // the surface's colour out of the sun, fog included
out vec3 sunshine;  // what the sun adds to it
out vec3 shadowAt;
out vec3 mottle;    // where to read the noise, and how strongly
out vec4 surface;   // the world position, and how much it faces up
#endif

void main() {
    mat3x4 pose = mat3x4(row0, row1, row2);
#ifdef SKINNED
    ivec4 bone = ivec4(joints * 255.0 + 0.5);
    mat3x4 skin = bones[bone.x] * weights.x + bones[bone.y] * weights.y + bones[bone.z] * weights.z +
                  bones[bone.w] * weights.w;
    vec3 local = vec4(position, 1.0) * skin;
    vec3 facing = vec4(normal, 0.0) * skin;
#else
    vec3 local = position;
    vec3 facing = normal;
#endif
    vec3 world = vec4(local, 1.0) * pose;

#ifdef DEPTH_ONLY
    // Casters nearer the sun than the map reaches are flattened onto its near plane.
    vec3 onMap = (worldToShadow * vec4(world, 1.0)).xyz * 2.0 - 1.0;
    gl_Position = vec4(onMap.xy, max(onMap.z, -1.0), 1.0);
#else
    gl_Position = worldToClip * vec4(world, 1.0);
    vec3 scaleSquared = row0.xyz * row0.xyz + row1.xyz * row1.xyz + row2.xyz * row2.xyz;
    vec3 n = normalize(vec4(facing / scaleSquared, 0.0) * pose);
    vec3 view = world - eye.xyz;
    float range = length(view);
    view /= range;

    // Faces are flat, so they are lit here and only the shadows are left to each pixel.
    vec3 albedo = paint.rgb * paint.rgb * tint.rgb;
    float glow = min(paint.a + tint.w, 1.0);
    float sunward = dot(n, toSun.xyz);
    float rim = 1.0 - abs(dot(n, view));
    vec3 ambient = mix(groundLight.rgb, skyLight.rgb, 0.55 + 0.45 * n.y);
    ambient *= 1.0 + 0.16 * dot(n.xz, vec2(-toSun.z, toSun.x)) - 0.12 * dot(n, view);
#ifdef SKINNED
    // Faces are what a player looks at, so the sun's warmth reaches them from any side.
    ambient += sunColor.rgb * 0.16 * (1.0 - smoothstep(-0.2, 0.4, sunward)) * (1.0 - rim);
#endif
    ambient += sunColor.rgb * 0.085 * (1.5 + 0.6 * sunward) + horizonColor.rgb * (0.14 * rim * rim * rim);
    vec3 direct = sunColor.rgb * smoothstep(0.0, 0.2, sunward) * (0.2 + 0.66 * sunward);

    float fog = max(fogAmount(range) * (1.0 - 0.7 * glow), smoothstep(0.75, 1.0, range / cameraAhead.w));
    // Looking down, things fade into the blue of the depths rather than the pale horizon.
    vec3 air = mix(skyColor(view), mix(zenithColor.rgb, horizonColor.rgb, 0.25), smoothstep(0.0, 0.4, -view.y));
    shade = mix(albedo * mix(ambient, vec3(1.1 + 0.2 * sunward), glow), air, fog);
    sunshine = albedo * direct * (1.0 - glow) * (1.0 - fog);
    shadowAt = (worldToShadow * vec4(world + (n * 1.8 + toSun.xyz) * toSun.w, 1.0)).xyz;
    surface = vec4(world, n.y);
#ifdef SKINNED
    mottle = vec3(0.0);
#else
    bool level = abs(n.y) > 0.5;
    mottle = vec3((level ? local.xz : vec2(local.x + local.z, local.y * 1.7)) * 0.045, (level ? 1.0 : 0.7) * (1.0 - fog) * step(glow, 0.0));
#endif
#endif
}
)glsl"
