#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/ArtRequests.h"
#include "tools/artgen/PlaceholderPainter.h"
#include "tools/artgen/ShelfPacker.h"

namespace artgen {

struct GeneratorOptions {
    std::filesystem::path outDir;    // the application directory being assembled
    std::filesystem::path fontPath;  // CJK font for the labels; empty: unlabelled boxes
};

struct PlacedRegion {
    std::string name;
    PackedRect rect;
    Family family = Family::Plain;
    bool covered = false;  // the layout writes a text over it
    BoxReport shown;       // what the box shows, relative to it
};

// What one written png holds: an atlas sheet with its regions, or a picture (no regions).
struct SheetReport {
    std::string imagePath;  // relative to the output directory
    std::string xmlPath;    // empty for a picture
    int width = 0;
    int height = 0;
    std::vector<PlacedRegion> regions;  // in request order; a picture has the one box
};

// Turns merged requests into files: each atlas becomes <path>.png plus a TextureAtlas
// description <path>.xml, each picture one png. Files are written through a temporary name and
// renamed, so an interrupted run never leaves a truncated picture behind. The same requests
// give the same bytes on every run.
class ArtGenerator {
public:
    explicit ArtGenerator(GeneratorOptions options);

    bool generate(const ArtRequests& requests, std::string& error);

    const std::vector<SheetReport>& sheets() const { return sheets_; }
    // The label list: for every box of every sheet, its family, the words drawn in its middle and
    // where its small name went, so tests and tools can check a picture without reading pixels.
    //   {"pictures": [{"file": "res/ui/commonUi.png", "name": "prompt_ok.png", "x", "y", "w", "h",
    //                  "family": "button", "covered": false, "words": "确定",
    //                  "wordsBox": [x, y, w, h], "cornerName": [x, y, w, h]}, ...]}
    // "words" is empty and the boxes are absent when nothing was drawn there.
    std::string labelList() const;
    // Writes it (through a temporary file, like the pictures).
    bool writeLabelList(const std::filesystem::path& file, std::string& error) const;
    // Relative paths of every file written by the last generate(), in writing order.
    const std::vector<std::string>& writtenFiles() const { return written_; }
    // Doubtful but harmless findings, e.g. two files the asset store would know by one name.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    void checkAssetNames(const ArtRequests& requests);

    GeneratorOptions options_;
    std::vector<SheetReport> sheets_;
    std::vector<std::string> written_;
    std::vector<std::string> warnings_;
};

}  // namespace artgen
