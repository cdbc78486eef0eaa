#pragma once
// Text in a bitmap font. The content size is the laid-out block (widest line by
// the line height times the lines) in design units: font pixels divided by the
// director's content scale factor. Alignment places shorter lines within it.
// Its colour and opacity tint the glyphs and pass on to its children.

#include <string>

#include "engine/resources/BitmapFont.h"
#include "engine/resources/TextLayout.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
 public:
  // Empty when the font cannot be read (the font cache logs why).
  static RefPtr<Label> createWithBMFont(const std::string& fontFile, const std::string& text,
                                        TextAlignment alignment = TextAlignment::Left);

  const std::string& getString() const { return text_; }
  void setString(const std::string& text);
  // Room for a text of `characters` bytes, so a label that changes as it is
  // shown (a score) takes texts up to that length without allocating.
  void reserveText(std::size_t characters);
  TextAlignment getAlignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment);
  const RefPtr<BitmapFont>& getFont() const { return font_; }
  const TextLayout& getLayout() const { return layout_; }

  void draw(DrawContext& context) override;

 protected:
  Label(RefPtr<BitmapFont> font, TextAlignment alignment);

 private:
  void relayout();

  RefPtr<BitmapFont> font_;
  std::string text_;
  TextAlignment alignment_;
  TextLayout layout_;
};

}  // namespace engine
