R"glsl(
layout(location = 0) in vec4 centre; // w: diameter
layout(location = 1) in vec4 color;
layout(location = 2) in vec4 look;   // angle, shape, glow
out vec2 corner;
out vec4 paint;
flat out vec2 style;

void main() {
    corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0;
    vec2 turned = mat2(cos(look.x), sin(look.x), -sin(look.x), cos(look.x)) * corner;
    vec3 world = centre.xyz + (cameraRight.xyz * turned.x + cameraUp.xyz * turned.y) * centre.w * 0.5;
    gl_Position = worldToClip * vec4(world, 1.0);

    vec3 light = mix(skyLight.rgb + sunColor.rgb * (0.55 + 0.25 * turned.y), vec3(1.4), look.z);
    float range = distance(centre.xyz, eye.xyz);
    float notInTheEye = smoothstep(0.3, 1.2, range);
    paint = vec4(toScreen(mix(color.rgb * light, horizonColor.rgb, fogAmount(range))), color.a * notInTheEye);
    style = look.yz;
}
)glsl"
