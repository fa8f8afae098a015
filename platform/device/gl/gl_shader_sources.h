#pragma once
// GLSL for the renderer's shader tables, for the built-in vertex stages and
// for the pixel stage used when no pixel shader is set. Each source is a body
// that the common prologue (attributes, varyings, constant registers) and
// epilogue (clip-space conventions, the alpha test where wanted) are wrapped around.

#include <string>

namespace platform::gl {

// Vertex stages besides the table: position passed through, and the
// screen-space stage of pre-transformed vertices.
constexpr int kPassThroughVertexStage = -1;
constexpr int kScreenSpaceVertexStage = -2;
// The pixel stage used with no pixel shader: texel times vertex colour.
constexpr int kModulatePixelStage = -1;
// The table's solid fill (vertex colour alone), and the ordinary stage that
// also draws it: a fill between two sprites then changes no program and no
// uniform, each of which the software rasteriser pays dearly for. The
// device marks a fill's vertices with a first texture coordinate no
// texture is ever drawn with; the carrier takes the texel as white there.
constexpr int kSolidPixelStage = 279;
constexpr int kSolidCarrierPixelStage = 0;
constexpr float kSolidMarkU = -1.0e30f;

// Whether the vertex stage hands its position on as the clip position (the
// table's stage 6 does, as the pass-through stage); every other stage but the
// screen-space one multiplies it by the constant registers 0..3.
bool vertexStagePassesPosition(int index);

// Whole sources; empty when the table has no such entry. A pixel source
// without the alpha test never discards: the device uses it where the test
// would reject nothing or only what the blend leaves unchanged anyway.
std::string vertexShaderSource(int index);
// With scanLines, the stage darkens what it draws on odd target rows: the
// colour, clamped, times the uniform uScanLineKeep there.
std::string pixelShaderSource(int index, bool alphaTest = true, bool scanLines = false);

}  // namespace platform::gl
