/*
 * Draws the Runtime's screen labels as distance-field text over a viewport. Each frame Render
 * walks the label registry, works out where each label goes and lays its text out again only when
 * the string or its rich-text flag has changed. Entries cache the resulting vertices in the font's
 * bake pixels; Upload packs those of the labels being drawn into one buffer, and each label then
 * gets its own draw call. Position, scale and colours are uniforms, so moving, fading or resizing
 * a label needs no new upload. A current GL context is needed from construction to destruction.
 */
#include "engine/render/TextOverlay.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <epoxy/gl.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/render/QuadIndices.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/ScreenLabelRegistry.hpp"
#include "engine/ui/TextLabel.hpp"

namespace Engine {

namespace {

// Font sizes are given for a 9:16 viewport of this size; a viewport of another shape scales them by
// its shorter side, so a tall view does not blow the texts up.
constexpr float kReferenceWidth = 540.0f;
constexpr float kReferenceHeight = 960.0f;
// The outline, in ems of the label's font size: how far it reaches out, how soft its edge is and how
// far below the text it sits, so it reads both as an outline and as a shadow.
constexpr float kOutlineWidth = 0.06f;
constexpr float kOutlineSoftness = 0.1f;
constexpr float kShadowDrop = 0.035f;

// Positions arrive in bake pixels relative to the label's box; uScale and uOrigin take them to
// viewport pixels, and the last step maps those to clip space, so pixel 270 of a 540-wide viewport
// becomes 0. The two flags are flat because they select a branch in the fragment shader.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
layout(location = 3) in vec4 flags;
uniform vec2 uOrigin;
uniform float uScale;
uniform vec2 uViewportSize;
out vec2 vUv;
out vec4 vTint;
flat out float vTinted;
flat out float vOutline;
void main() {
    vec2 pixels = uOrigin + position * uScale;
    gl_Position = vec4(pixels / uViewportSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = uv;
    vTint = tint;
    vTinted = flags.x;
    vOutline = flags.y;
}
)";

// The atlas holds distances: onEdge on the outline, distanceScale more per bake pixel inside.
// uScreenPerUnit turns a difference of texel values into screen pixels. Output is premultiplied.
const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vTint;
flat in float vTinted;
flat in float vOutline;
uniform sampler2D uAtlas;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform float uScreenPerUnit;
uniform float uOnEdge;
uniform vec2 uOutline;  // reach and softness, screen pixels
uniform vec2 uShadow;   // texture offset of the outline
out vec4 fragColor;
void main() {
    if (vOutline > 0.5) {
        float distance = (texture(uAtlas, vUv + uShadow).r - uOnEdge) * uScreenPerUnit;
        float coverage = clamp((distance + uOutline.x) / uOutline.y + 0.5, 0.0, 1.0);
        fragColor = vec4(uOutlineColor.rgb, 1.0) * (uOutlineColor.a * coverage);
    } else {
        float distance = (texture(uAtlas, vUv).r - uOnEdge) * uScreenPerUnit;
        float coverage = clamp(distance + 0.5, 0.0, 1.0);
        vec4 color = vTinted > 0.5 ? vec4(vTint.rgb, vTint.a * uColor.a) : uColor;
        fragColor = vec4(color.rgb, 1.0) * (color.a * coverage);
    }
}
)";

// Clamps first, so colours outside 0 to 1 saturate instead of wrapping; 0.5 becomes 127.5 and
// rounds to 128.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The alpha of the nearest enabled CanvasGroup on the object or above it (1 without one).
float GroupAlpha(const GameObject& object) {
    // Starts at the object itself and stops at the first enabled group. Disabled groups are passed
    // over, and nothing above the chosen group is looked at here.
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (const auto* group = at->gameObject().GetComponent<CanvasGroup>();
            group != nullptr && group->enabled()) {
            return group->EffectiveAlpha();
        }
    }
    return 1.0f;
}

// Where a label's pivot goes this frame, viewport units; false when a world-anchored label has no
// place on the screen (no camera, or its point is not in front of the camera).
bool AnchorOf(const ScreenLabel& label, const Camera* camera, Vector2& anchor) {
    if (!label.anchoredInWorld) {
        anchor = label.anchor;
        return true;
    }
    if (camera == nullptr) {
        return false;
    }
    const Vector3 seen = camera->WorldToViewportPoint(label.transform().position());
    // Written as a negated comparison so that a NaN depth is rejected too.
    if (!(seen.z >= camera->nearClipPlane)) {
        return false;
    }
    anchor = {seen.x, seen.y};
    return true;
}

}  // namespace

TextOverlay::TextOverlay(const std::filesystem::path& fontFile) : font_(fontFile) {
    program_ = std::make_unique<GlProgram>("text overlay", kVertexShader, kFragmentShader);
    uOrigin_ = program_->Uniform("uOrigin");
    uScale_ = program_->Uniform("uScale");
    uViewportSize_ = program_->Uniform("uViewportSize");
    uColor_ = program_->Uniform("uColor");
    uOutlineColor_ = program_->Uniform("uOutlineColor");
    uScreenPerUnit_ = program_->Uniform("uScreenPerUnit");
    uOutline_ = program_->Uniform("uOutline");
    uShadow_ = program_->Uniform("uShadow");
    uAtlas_ = program_->Uniform("uAtlas");
    // glUniform calls act on the program in use. The sampler and the edge value never change
    // afterwards, so they are set once here; unit 0 matches the GL_TEXTURE0 that Render binds the
    // atlas to.
    program_->Use();
    glUniform1i(uAtlas_, 0);
    glUniform1f(program_->Uniform("uOnEdge"), FontAtlas::onEdge());
    glUseProgram(0);

    GLint unpackAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    // The atlas has one byte per pixel and rows without padding. Under the default alignment of 4,
    // a width of 510 would be read as 512 bytes per row and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.width(), font_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Bound while the vertex array is bound, which attaches it there; GrowIndices depends on that
    // attachment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0. The flags below use the same format, which
    // is why they are stored as 0 or 255 and the shader compares them with 0.5.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, tint)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, flags)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Room for the texts of a usual screen; both grow when a longer text comes.
    GrowIndices(256);
    // Counted in vertices: at 8 per glyph, 4096 covers 512 glyphs. The 256 quads above cover a
    // single text of 128 glyphs, since each glyph takes an outline quad and a fill quad.
    staging_.reserve(4096);
}

TextOverlay::~TextOverlay() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteTextures(1, &texture_);
}

void TextOverlay::GrowIndices(int quads) {
    indexQuads_ = GrowQuadIndices(vertexArray_, indexQuads_, quads);
}

// Finds the cached entry of a label, or creates one at the end of the list. position is only a
// guess at the slot, namely the number of labels queued so far this frame; a wrong guess costs a
// linear search. Each entry is its own heap object, so pointers held in drawOrder_ stay valid when
// the list grows.
TextOverlay::Entry& TextOverlay::EntryFor(ScreenLabel& label, std::size_t position) {
    // Labels mostly come in the same order every frame.
    if (position < entries_.size() && entries_[position]->label.get() == &label) {
        return *entries_[position];
    }
    for (const auto& entry : entries_) {
        if (entry->label.get() == &label) {
            return *entry;
        }
    }
    auto& created = entries_.emplace_back(std::make_unique<Entry>());
    created->label = Weak<ScreenLabel>(label);
    return *created;
}

// Rebuilds an entry's cached vertices from its text and marks the shared buffer as out of date.
// The stored text and flag are what Render compares with on later frames.
void TextOverlay::LayOut(Entry& entry, const std::string& text, bool richText) {
    entry.text.assign(text);
    entry.richText = richText;
    entry.laidOut = true;
    dirty_ = true;
    // Lines are centred on one another; the pivot places the whole box.
    font_.Layout(text, richText, 0.5f, layout_);
    entry.size = layout_.size;
    entry.quads = static_cast<int>(layout_.glyphs.size());
    // Each glyph yields two quads of four vertices, one for the outline and one for the fill.
    entry.vertices.resize(static_cast<std::size_t>(entry.quads) * 8);
    for (int pass = 0; pass < 2; ++pass) {
        const std::uint8_t outline = pass == 0 ? 255 : 0;
        // All outline quads come before all fill quads, so no outline covers a neighbouring
        // glyph's fill. For 10 glyphs the outlines take vertices 0 to 39 and the fills 40 to 79.
        Vertex* out = entry.vertices.data() + static_cast<std::ptrdiff_t>(pass) * entry.quads * 4;
        for (const PlacedGlyph& placed : layout_.glyphs) {
            const FontGlyph& g = *placed.glyph;
            const std::uint8_t tint[4] = {ToByte(placed.color.r), ToByte(placed.color.g),
                                          ToByte(placed.color.b), ToByte(placed.color.a)};
            // Marks glyphs whose colour comes from a tag in the text. The shader uses their tint
            // in place of the label's colour, but still multiplies in the label's alpha.
            const std::uint8_t tinted = placed.colorTagged ? 255 : 0;
            const float left = placed.x + g.left;
            const float right = placed.x + g.right;
            const float bottom = placed.y + g.bottom;
            const float top = placed.y + g.top;
            // Counter-clockwise from the bottom left, the order the 0 1 2, 2 3 0 index pattern
            // expects. The bottom edge takes v1 and the top edge v0.
            const float corners[4][4] = {{left, bottom, g.u0, g.v1},
                                         {right, bottom, g.u1, g.v1},
                                         {right, top, g.u1, g.v0},
                                         {left, top, g.u0, g.v0}};
            for (const auto& corner : corners) {
                *out++ = Vertex{corner[0],
                                corner[1],
                                corner[2],
                                corner[3],
                                {tint[0], tint[1], tint[2], tint[3]},
                                {tinted, outline, 0, 0}};
            }
        }
    }
    // Indices count from the entry's own first vertex, so the index buffer has to cover only the
    // longest single text, not the sum of all of them.
    GrowIndices(entry.quads * 2);
}

// Packs the vertices of the queued entries into one buffer in draw order. It returns early when no
// text was laid out again, no entry was removed and the same entries are drawn in the same order
// as at the last upload.
void TextOverlay::Upload() {
    if (!dirty_ && drawOrder_ == uploadedOrder_) {
        return;
    }
    staging_.clear();
    for (Entry* entry : drawOrder_) {
        // Remembered as the base vertex of this entry's draw call. It stays right on frames that
        // skip the upload, because the order is then unchanged.
        entry->firstVertex = static_cast<int>(staging_.size());
        staging_.insert(staging_.end(), entry->vertices.begin(), entry->vertices.end());
    }
    const std::size_t bytes = staging_.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The store at least doubles when it grows, so a slowly lengthening text does not change its
    // size every time.
    if (bytes > bufferBytes_) {
        bufferBytes_ = std::max(bytes, bufferBytes_ * 2);
    }
    // A fresh store each upload, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    uploadedOrder_.assign(drawOrder_.begin(), drawOrder_.end());
    dirty_ = false;
}

void TextOverlay::Render(const Viewport& viewport) {
    // Both are reset before any early return, so a frame that draws nothing reports zero calls and
    // leaves no stale pointers queued.
    drawCalls_ = 0;
    drawOrder_.clear();
    Runtime* runtime = Runtime::TryCurrent();
    const ScreenLabelRegistry* registry =
        runtime != nullptr ? runtime->FindSubsystem<ScreenLabelRegistry>() : nullptr;
    if (registry == nullptr || viewport.width <= 0 || viewport.height <= 0) {
        return;
    }

    const Camera* camera = Camera::main();
    for (const Weak<ScreenLabel>& weak : registry->labels()) {
        ScreenLabel* label = weak.get();
        // Skipped labels keep their cached entry, so showing one again with the same text needs no
        // new layout.
        if (label == nullptr || !label->isActiveAndEnabled() || label->fontSize <= 0.0f) {
            continue;
        }
        Vector2 anchor;
        if (!AnchorOf(*label, camera, anchor)) {
            continue;
        }
        const TextLabel* text = label->GetComponent<TextLabel>();
        if (text == nullptr || !text->enabled() || text->text().empty()) {
            continue;
        }
        Entry& entry = EntryFor(*label, drawOrder_.size());
        // laidOut tells a new entry from one whose text is really empty or unchanged. Only content
        // is compared: font size, colour and pivot are applied at draw time.
        if (!entry.laidOut || entry.richText != text->richText() || entry.text != text->text()) {
            LayOut(entry, text->text(), text->richText());
        }
        entry.anchor = anchor;
        // A text that produces no glyphs, for example one made only of markup, has nothing to draw
        // but still keeps its entry.
        if (entry.quads > 0) {
            drawOrder_.push_back(&entry);
        }
    }
    // Entries of destroyed labels go; pointers to them must not match a later entry's.
    if (const auto removed =
            std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->label; });
        removed > 0) {
        dirty_ = true;
    }
    // dirty_ keeps its value on this path, so a pending change is still uploaded on the next frame
    // that has text.
    if (drawOrder_.empty()) {
        return;
    }
    Upload();

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The fragment shader outputs colour already multiplied by alpha, so the source factor is
    // GL_ONE; GL_SRC_ALPHA would apply alpha twice and darken the edges.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glUniform2f(uViewportSize_, static_cast<float>(viewport.width), static_cast<float>(viewport.height));

    // The smaller ratio wins: 1080x1920 gives 2, and a taller 1080x2400 still gives 2 instead of
    // 2.5.
    const float heightScale = std::min(static_cast<float>(viewport.width) / kReferenceWidth,
                                       static_cast<float>(viewport.height) / kReferenceHeight);
    const float em = static_cast<float>(font_.emPixels());
    for (Entry* entry : drawOrder_) {
        const ScreenLabel* drawn = entry->label.get();
        if (drawn == nullptr) {
            continue;
        }
        const ScreenLabel& label = *drawn;
        const float alpha = GroupAlpha(label.gameObject());
        const float fontPixels = label.fontSize * heightScale;
        // Turns bake pixels into screen pixels; the cached positions and the box size are both in
        // bake pixels.
        const float scale = fontPixels / em;
        const Vector2 box = entry->size * scale;
        // Whole pixels keep the glyphs' edges where the atlas put them.
        const float originX =
            std::round(entry->anchor.x * static_cast<float>(viewport.width) - label.pivot.x * box.x);
        const float originY =
            std::round(entry->anchor.y * static_cast<float>(viewport.height) - label.pivot.y * box.y);
        glUniform2f(uOrigin_, originX, originY);
        glUniform1f(uScale_, scale);
        // Dividing by distanceScale turns a texel difference into bake pixels, and scale turns
        // those into screen pixels, so the fill edge stays about one pixel soft at any font size.
        glUniform1f(uScreenPerUnit_, scale / font_.distanceScale());
        glUniform4f(uColor_, label.color.r, label.color.g, label.color.b, label.color.a * alpha);
        // Multiplied by the label's own alpha and the group's, so the outline fades together with
        // the text.
        const float outlineAlpha = label.outlineColor.a * label.color.a * alpha;
        glUniform4f(uOutlineColor_, label.outlineColor.r, label.outlineColor.g, label.outlineColor.b,
                    outlineAlpha);
        // At 50 font pixels the outline reaches 3 pixels with a softness of 5. The floor of 1
        // keeps small texts from getting a hard edge and keeps the shader's division away from
        // zero.
        glUniform2f(uOutline_, kOutlineWidth * fontPixels, std::max(1.0f, kOutlineSoftness * fontPixels));
        // The drop is converted from ems to bake pixels and then to a fraction of the atlas
        // height, because the shader shifts the texture lookup and not the quad.
        glUniform2f(uShadow_, 0.0f, -kShadowDrop * em / static_cast<float>(font_.height()));

        // Outline copies come first in the entry; without an outline only the glyphs are drawn.
        const bool outlined = outlineAlpha > 0.0f;
        // For 10 glyphs, an outlined label draws 20 quads from quad 0; without an outline it draws
        // 10 quads starting at quad 10, which is 60 indices or 240 bytes into the index buffer.
        const int firstQuad = outlined ? 0 : entry->quads;
        const int quads = outlined ? entry->quads * 2 : entry->quads;
        // The base vertex is added to every index, which lets all entries share one index pattern
        // wherever their vertices sit in the buffer.
        glDrawElementsBaseVertex(
            GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(firstQuad) * 6 * sizeof(GLuint)),
            entry->firstVertex);
        ++drawCalls_;
    }

    // The viewport set above is left in place, and depth test, culling and scissor test stay off.
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

}  // namespace Engine
