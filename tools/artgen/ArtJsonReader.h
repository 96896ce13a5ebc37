#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/artgen/InputReader.h"

namespace artgen {

// Reads an art list (the build joins package/art/*.json into one): the pictures that no game
// table names (opening and spinner clips, the loading bar, particle textures, backgrounds,
// test-scene art).
//
//   {
//     "atlases":  [{"path": "res/ui/common",
//                   "regions": [{"name": "close_btn", "w": 60, "h": 60}]}],
//     "pictures": [{"path": "res/bg/login_bg.png", "w": 768, "h": 1024}],
//     "clips":    [{"path": "res/ui/loading", "prefix": "loading_", "frames": 8,
//                   "w": 64, "h": 64}],
//     "looks":    [{"name": "prompt_ok", "words": "确定"},
//                  {"name": "bottom_bg", "family": "bar"},
//                  {"name": "number*0007", "words": "7"}]
//   }
//
// - Every top-level key is optional; each holds an array of objects.
// - "path" is relative to the application directory. An atlas path names the pair
//   <path>.png + <path>.xml (a trailing ".png" or ".xml" is dropped); a picture path ends in
//   ".png".
// - "w", "h" and "frames" are whole numbers; a region is at most 2044 x 4092 (the sheet limit
//   minus padding), a clip has 1..9999 frames.
// - A clip adds the regions prefix0000, prefix0001, ... to the atlas at its path, which may also
//   be listed under "atlases".
// - A look says what a picture shows, for every picture of that name whichever input asks for
//   it: "words" the finished picture carries (drawn large and centred), "family" its shape
//   (plain, button, icon, bar, frame, ring, background, portrait), "clear" a box [x, y, w, h] in
//   fractions of the picture that the client covers (a badge), which the words keep out of.
//   "name" is matched without ".png";
//   "*" matches any run of characters; an exact name wins over a pattern, a longer pattern over
//   a shorter one, and a down skin "x_down" without a look of its own takes that of "x". Words on
//   a picture the layout covers with a text are left out (with a warning).
// - Keys starting with "_" are notes and are skipped; any other unknown key is an error, so a
//   misspelt "widht" fails the build instead of being ignored.
class ArtJsonReader : public InputReader {
public:
    explicit ArtJsonReader(std::filesystem::path file);

    std::string describe() const override;
    bool read(ArtRequests& into, std::string& error) override;

    // The same, from text already in memory. Nothing is added when the text has an error.
    static bool readText(std::string_view text, ArtRequests& into, std::string& error);

private:
    std::filesystem::path file_;
};

}  // namespace artgen
