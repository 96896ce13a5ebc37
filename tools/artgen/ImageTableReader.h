#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/artgen/InputReader.h"

namespace artgen {

// Reads the image table (config/imagexml.xml, joined from package/config/imagexml/*.xml), whose
// rows the client looks up by image id to show heads, card faces, item icons and backgrounds:
//
//   <images><image imageId="90000003" imageName="head_boy"
//                  imagePath="res/texture/headImg/head_boy.png"/>...</images>
//
// Each row asks for one picture, placed once every input is read:
//   - when imagePath without its extension is an atlas some input requests (art.json, a texture
//     list of the start-up configuration, the layout file), the region "<imageName>.png" of that
//     atlas: the client finds icon-atlas pictures under the row's name with ".png" added;
//   - otherwise the png picture at imagePath.
// A size that another input gives for the same region or picture wins; else the default of the
// folder, matched in this order (how the client shows them):
//   res/texture/headImg/     100 x 100   heads, stretched over the 100 x 100 head panels
//   res/texture/fightBg/     768 x 1024  fight and step backgrounds, the design size
//   res/texture/equipBig/,   260 x 300   big card, equipment and monster pictures, stretched
//   res/texture/monsterBig/,             over the card face's 260 x 300 picture panel
//   res/ui/equipIcon.*
//   res/ui/itemIcon.*        100 x 100   item icons, shown in head panels
//   anything else            128 x 128
//
// Rows are the "image" elements anywhere in the file, in document order. A row without imageName
// or imagePath, with a path outside res/ or one that could leave the output folder (a ".."
// segment, an absolute path, ...) is skipped with a warning, since the client could never show
// it. A file that is not well-formed XML is an error.
class ImageTableReader : public InputReader {
public:
    explicit ImageTableReader(std::filesystem::path file);

    std::string describe() const override;
    bool read(ArtRequests& into, std::string& error) override;

    static bool readText(std::string_view text, ArtRequests& into, std::string& error);

private:
    std::filesystem::path file_;
};

}  // namespace artgen
