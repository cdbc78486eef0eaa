/*
 * Lays text out into glyph rectangles when the text or alignment changes, and draws from that
 * stored layout each frame. Setters go through relayout, which also updates the content size, so
 * drawing does no layout work. A layout keeps the content scale factor it was made with until the
 * next relayout.
 */
#include "engine/nodes/Label.h"

#include "engine/resources/BitmapFontCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawContext.h"

namespace engine {

RefPtr<Label> Label::createWithBMFont(const std::string& fontFile, const std::string& text,
                                      TextAlignment alignment) {
  RefPtr<BitmapFont> font = BitmapFontCache::getInstance().getFont(fontFile);
  if (!font) return nullptr;
  auto label = RefPtr<Label>::adopt(new Label(std::move(font), alignment));
  label->setString(text);
  return label;
}

Label::Label(RefPtr<BitmapFont> font, TextAlignment alignment)
    : font_(std::move(font)), alignment_(alignment) {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  // setString returns early when the text is unchanged, so an empty label gets its layout and size
  // only here.
  relayout();
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::reserveText(std::size_t characters) {
  text_.reserve(characters);
  layout_.quads.reserve(characters);
}

void Label::setAlignment(TextAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  relayout();
}

void Label::relayout() {
  layoutText(*font_, text_, alignment_, layout_);
  // Glyph metrics are in font pixels; the node lives in design units.
  const float k = 1 / Director::getInstance().getContentScaleFactor();
  // At a scale factor of 2, a glyph 20 pixels wide becomes 10 units. The source rectangle stays
  // unscaled, since draw measures it against the page's size.
  for (GlyphQuad& glyph : layout_.quads)
    glyph.quad = {glyph.quad.origin * k, {glyph.quad.size.width * k, glyph.quad.size.height * k}};
  layout_.size = {layout_.size.width * k, layout_.size.height * k};
  setContentSize(layout_.size);
}

void Label::draw(DrawContext& context) {
  const Color3B c = getFrameColor();
  const Color4B color{c.r, c.g, c.b, getFrameOpacity()};
  const auto& pages = font_->getPages();
  for (const GlyphQuad& glyph : layout_.quads) {
    // A glyph whose page the font does not have is skipped, which keeps the index below in range.
    if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= pages.size()) continue;
    Texture2D* page = pages[static_cast<std::size_t>(glyph.page)].get();
    const Size size = page->getContentSize();
    // On a page 256 wide, a glyph from 64 to 96 spans u 0.25 to 0.375.
    const float u0 = glyph.source.getMinX() / size.width;
    const float u1 = glyph.source.getMaxX() / size.width;
    const float v0 = glyph.source.getMinY() / size.height;
    const float v1 = glyph.source.getMaxY() / size.height;
    context.addRect(*this, page, glyph.quad, color, {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}});
  }
}

}  // namespace engine
