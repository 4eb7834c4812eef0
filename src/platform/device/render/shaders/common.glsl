R"glsl(
// What every stage knows of the view. Laid out as ViewUniforms; colours are linear.
layout(std140) uniform View {
    mat4 worldToClip;
    mat4 worldToShadow;
    vec4 eye;          // w: seconds
    vec4 cameraRight;
    vec4 cameraUp;
    vec4 cameraAhead;  // w: far clip
    vec4 toSun;        // w: size of a shadow texel in metres
    vec4 sunColor;
    vec4 skyLight;
    vec4 groundLight;
    vec4 zenithColor;  // w: stars
    vec4 horizonColor; // w: fog per metre
    vec4 cloudColor;   // w: cover
    vec4 deepColor;    // w: sea level
    vec4 shallowColor;
    vec4 shoreArea;    // x and z of the shore map's corner, and one over its size
    vec4 blob;         // the blob shadow's centre on the ground, and its radius
    vec4 blobShape;    // x: darkness, y: the caster's height
};

// Rolls bright light off gently, and encodes for the screen.
vec3 toScreen(vec3 light) {
    vec3 over = max(light - 0.75, 0.0);
    light = min(light, 0.75) + over * 0.25 / (over + 0.25);
    vec3 root = sqrt(light);
    return root * (1.14 - 0.14 * root);
}

// The air's colour at the horizon, warmer towards the sun.
vec3 haze(vec3 direction) {
    float sunward = max(dot(direction, toSun.xyz), 0.0);
    return horizonColor.rgb + sunColor.rgb * (0.16 * sunward * sunward * sunward);
}

vec3 skyColor(vec3 direction) {
    float low = 1.0 - max(direction.y, 0.0);
    low *= low;
    low *= low;
    return mix(zenithColor.rgb, haze(direction), low * (0.45 + 0.55 * low));
}

float fogAmount(float range) {
    float depth = range * horizonColor.w;
    depth *= sqrt(depth);
    return depth / (1.0 + depth);
}
)glsl"
