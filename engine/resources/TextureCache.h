#pragma once
// Textures by file, loaded once and shared. Keys are full paths, so two names that
// find the same file share one texture.

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Ref.h"
#include "engine/resources/FoundNames.h"
#include "engine/resources/Texture2D.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& getInstance();

  // Where the pixels of a picture read from a file are decoded (see
  // Texture2D): on a worker thread while launch goes on, kept until a renderer
  // uploads them; or where they are uploaded, a band at a time, never whole.
  // A picture of more than 4 MB decoded (the atlas) always goes the second way.
  // One with blocks beside it made from the same PNG ("x.ktx" beside "x.png",
  // see BlockTexture) is not decoded unless a renderer cannot sample them, and
  // then where it is first drawn.
  enum class Decoding { OnWorker, WhereUploaded };

  // Which form each picture loaded from now on is kept in, by its full path
  // (TextureForm.h): Blocks, the blocks beside it where there are some the
  // renderer samples, or a form of its pixels. Every picture's is Blocks
  // until a chooser is set; an empty one goes back to that.
  using FormChooser = std::function<TextureForm(const std::string& fullPath)>;
  void setFormChooser(FormChooser chooser) { chooseForm_ = std::move(chooser); }
  // How many times smaller (1, 2, 4 or 8) each JPEG loaded from now on is
  // decoded, by its full path: a picture shown at a fraction of the size it
  // was taken at need not be held whole. Every one's is 1 until a chooser is
  // set; an empty one goes back to that.
  using ShrinkChooser = std::function<int(const std::string& fullPath)>;
  void setJpegShrinkChooser(ShrinkChooser chooser) { chooseShrink_ = std::move(chooser); }

  // The cached texture of `fileName`, loading it through FileUtils on first use
  // (its pixels decoded as `decoding` says; a texture already cached stays as it
  // was loaded); empty (with a log line) when the file is missing or its header
  // is not a picture's.
  RefPtr<Texture2D> addImage(const std::string& fileName, Decoding decoding = Decoding::OnWorker);
  // The cached texture, without loading; empty when it is not cached.
  RefPtr<Texture2D> getTextureForKey(const std::string& fileName) const;

  // Reads the file again into the cached texture (sprites that show it follow),
  // or loads it when it was not cached. False (texture left as it was) when the
  // file cannot be read or decoded.
  bool reloadTexture(const std::string& fileName);

  // Forgets the texture; those who still hold it keep it alive.
  void removeTextureForKey(const std::string& fileName);
  void removeTexture(const Texture2D* texture);
  void removeAllTextures();
  // Forgets every texture nothing but the cache holds, so its memory (and the
  // GPU's copy) goes: the director calls it once a scene has gone, when only
  // the scene that follows and what lives across scenes (the atlases, the
  // fonts) hold theirs.
  void removeUnusedTextures();

  std::size_t getTextureCount() const { return textures_.size(); }

 private:
  const std::string& keyFor(const std::string& fileName) const;

  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
  FormChooser chooseForm_;
  ShrinkChooser chooseShrink_;
  // Files found missing or refused: asked again, they answer empty without
  // being read or warned about again (every piece of a row asks for its
  // texture); a reload, or new search paths, try them anew.
  std::unordered_set<std::string> refused_;
  mutable FoundNames keys_;
};

}  // namespace engine
