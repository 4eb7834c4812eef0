R"glsl(
uniform highp sampler2DShadow shadowMap;

// 1 in the sun, 0 in shade. Shadows thin out towards the map's edge, so that its end is not seen.
float sunlight(vec3 at) {
    vec2 fromCentre = abs(at.xy - 0.5);
    float edge = smoothstep(0.42, 0.5, max(fromCentre.x, fromCentre.y));
    const float reach = 0.6 / SHADOW_SIZE;
#ifdef SOFT_SHADOWS
    float lit = 0.25 * (texture(shadowMap, at + vec3(reach * 1.5, reach * 0.5, 0.0)) +
                        texture(shadowMap, at + vec3(-reach * 0.5, reach * 1.5, 0.0)) +
                        texture(shadowMap, at - vec3(reach * 1.5, reach * 0.5, 0.0)) +
                        texture(shadowMap, at - vec3(-reach * 0.5, reach * 1.5, 0.0)));
#else
    float lit = texture(shadowMap, at);
#endif
    return max(lit, edge);
}
)glsl"
