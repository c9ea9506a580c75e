#version 440
// A picture cut to a rounded rectangle in one pass: the texture is placed by uvRect (offset, scale
// of the box's 0..1 coordinates, as the image's fill mode places it), nothing is drawn outside the
// picture, and the corners fade over one pixel so that their edge is smooth.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 boxSize;
    float cornerRadius;
    vec4 uvRect;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 uv = uvRect.xy + qt_TexCoord0 * uvRect.zw;
    vec2 inside = step(vec2(0.0), uv) * step(uv, vec2(1.0));
    vec4 color = texture(source, clamp(uv, 0.0, 1.0)) * inside.x * inside.y;

    vec2 half_ = 0.5 * boxSize;
    vec2 q = abs(qt_TexCoord0 * boxSize - half_) - (half_ - vec2(cornerRadius));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - cornerRadius;
    fragColor = color * clamp(0.5 - distance, 0.0, 1.0) * qt_Opacity;
}
