#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/artgen/InputReader.h"

namespace artgen {

// Reads the texture lists of the start-up configuration (package/config/config.html, a JSON
// object), which say where the client loads its atlases and pictures from:
//
//   "uiTexture", "mcTexture", "otherTexture": [{"name", "texture", "xml", "local"}, ...]
//       atlases: the name is bound to the path of "texture" (without ".png"), so that the
//       layout file's regions of that atlas are written there; an atlas no input gives a
//       region gets one placeholder region named after it.
//   "nineSliceTexture": {"name", "texture", "xml"}
//       the same, and it is the atlas of the panels' nine-piece backgrounds.
//   "particleTexture": [{"name", "texture", "xml"}, ...]
//       the particle picture (64 x 64); its "xml" is an emitter description, authored data.
//   "bgTexture", "mapTexture": [{"texture"}, ...]
//       whole pictures of the design size, 768 x 1024.
//
// Other keys are the configuration's own and are not read. Text that is not JSON is an error;
// a row of the wrong form is skipped with a warning, since the client skips it too.
class TextureListReader : public InputReader {
public:
    explicit TextureListReader(std::filesystem::path file);

    std::string describe() const override;
    bool read(ArtRequests& into, std::string& error) override;

    static bool readText(std::string_view text, ArtRequests& into, std::string& error);

private:
    std::filesystem::path file_;
};

}  // namespace artgen
