#pragma once

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace Engine {

class FontAtlas;
class RectTransform;

// Something the UI draws in its element's rect: an UiImage or a UiLabel. Its colour is multiplied by
// the look its button or toggle is in and by the alpha of the canvas groups above it. With
// raycastTarget on it catches pointer hits, whether or not anything of it shows (an invisible image
// is how a panel blocks what lies below it).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform() const;

    // Adds the graphic's quads for its element's place on the canvas; tint is the final multiplier.
    // font is the UI's font atlas (nullptr where none is loaded: texts then add nothing).
    virtual void Fill(UiDrawList& out, const Rect& rect, Vector2 scale, Color tint,
                      const FontAtlas* font) = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Selectable;
    friend class UiSystem;
    RectTransform* rect_ = nullptr;
    // The look of the control the graphic shows, set by its Selectable.
    Color stateTint_ = Color::white();
};

}  // namespace Engine
