#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/artgen/InputReader.h"

namespace artgen {

// Reads the layout file (xml/ui3030.xml, joined from package/xml/ui3030/*.xml): every region
// its controls draw, at its designed size, in the atlas named by "file_name" (the text before
// ".fla"). The atlases are known by name; the start-up configuration's texture lists say where
// their files go.
//
//   image            "img_name" at the element's width x height; an image inside a panel whose
//                    "image" holds "aloneBg" is drawn from "commonUi", as the client does
//   button           "btnUp_imgName" and "btnDown_imgName" at its width x height, when
//                    "img_name" switches its skins on
//   Scale9Image,     the first child image's "img_name" in the frame's own atlas, at the
//   Scale3Image      child's size (the frame's when the child has none)
//   movieClip        each child image's region in the child's own atlas
//   an empty panel   with "is_pslice" "true": the nine pieces "pslice_type"_slice0..8 of the
//                    nine-slice atlas, 16 x 16 each
//
// Each region also learns how it looks: button skins are buttons (the down skin pressed), frame
// pictures and nine-slice pieces are frames, and a picture under a text control of its panel (or a
// button with a label of its own) records where that text lies and its colour, so the placeholder
// writes no words or name under it and takes a fill the text reads on.
//
// Fractional sizes are rounded up; a missing size takes the parent's, or 32. A file that is not
// well-formed XML, or whose root is not "ui", is an error.
class LayoutReader : public InputReader {
public:
    explicit LayoutReader(std::filesystem::path file);

    std::string describe() const override;
    bool read(ArtRequests& into, std::string& error) override;

    static bool readText(std::string_view text, ArtRequests& into, std::string& error);

private:
    std::filesystem::path file_;
};

}  // namespace artgen
