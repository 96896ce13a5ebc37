/*
 * Packs, paints and saves placeholder pictures, and keeps a report of what each one shows.
 * generate() clears the results of the last run, has the requests checked, then handles the
 * atlases and after them the single pictures, stopping at the first error. Each sheet is painted
 * in memory, saved under a temporary name and renamed, and only then listed. The label list is
 * built from the reports generate() leaves in sheets_, so it has to be asked for afterwards.
 */
#include "tools/artgen/ArtGenerator.h"

#include <fstream>
#include <map>
#include <sstream>

#include <SDL_image.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "tools/artgen/PlaceholderPainter.h"

namespace artgen {

namespace {

namespace fs = std::filesystem;

// A folder that already exists is no error to create_directories, so this can run before every
// file.
bool prepareFolder(const fs::path& file, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    return true;
}

// The rename replaces an older file of that name in one step. If it fails, the temporary is
// removed so that no stray file stays in the output folder.
bool moveIntoPlace(const fs::path& temporary, const fs::path& file, std::string& error) {
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Appends to the full name, so "a.png" becomes "a.png.artgen-tmp". The temporary lies in the
// target's own folder, which keeps the rename within one file system, and an atlas's png and xml
// get different temporaries.
fs::path temporaryFor(const fs::path& file) {
    fs::path temporary = file;
    temporary += ".artgen-tmp";
    return temporary;
}

bool writePng(SDL_Surface& sheet, const fs::path& file, std::string& error) {
    if (!prepareFolder(file, error)) return false;
    const fs::path temporary = temporaryFor(file);
    // IMG_SavePNG writes png whatever the extension, so the temporary suffix does no harm.
    if (IMG_SavePNG(&sheet, temporary.string().c_str()) != 0) {
        std::error_code ec;
        fs::remove(temporary, ec);
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return moveIntoPlace(temporary, file, error);
}

bool writeText(const std::string& text, const fs::path& file, std::string& error) {
    if (!prepareFolder(file, error)) return false;
    const fs::path temporary = temporaryFor(file);
    {
        // Binary mode keeps line ends as "\n" on every platform, so the bytes do not depend on
        // where the tool runs.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a full disk may show only here; the stream is tested
        // after it, and before the rename.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(temporary, ec);
            error = "cannot write " + file.string();
            return false;
        }
    }
    return moveIntoPlace(temporary, file, error);
}

std::string atlasXml(const SheetReport& sheet) {
    pugi::xml_document doc;
    // pugixml writes its own declaration only when the document has none; adding one here gets the
    // encoding named.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("TextureAtlas");
    // Only the file name goes in, since the xml is saved beside its png: "res/ui/commonUi.png"
    // becomes "commonUi.png".
    root.append_attribute("imagePath") = fs::path(sheet.imagePath).filename().string().c_str();
    for (const PlacedRegion& region : sheet.regions) {
        pugi::xml_node sub = root.append_child("SubTexture");
        sub.append_attribute("name") = region.name.c_str();
        sub.append_attribute("x") = region.rect.x;
        sub.append_attribute("y") = region.rect.y;
        sub.append_attribute("width") = region.rect.w;
        sub.append_attribute("height") = region.rect.h;
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

nlohmann::json box(const SDL_Rect& r) { return nlohmann::json::array({r.x, r.y, r.w, r.h}); }

}  // namespace

// Before a successful sheet the list is just an empty "pictures" array. The json type sorts object
// keys, so equal reports give equal text. dump() throws on a name or words that are not valid
// UTF-8.
std::string ArtGenerator::labelList() const {
    nlohmann::json pictures = nlohmann::json::array();
    for (const SheetReport& sheet : sheets_) {
        for (const PlacedRegion& region : sheet.regions) {
            nlohmann::json entry = {{"file", sheet.imagePath}, {"name", region.name},     {"x", region.rect.x},
                                    {"y", region.rect.y},      {"w", region.rect.w},      {"h", region.rect.h},
                                    {"family", familyName(region.family)}, {"covered", region.covered},
                                    {"words", region.shown.words}};
            if (region.shown.wordsRect) entry["wordsBox"] = box(*region.shown.wordsRect);
            if (region.shown.cornerName) entry["cornerName"] = box(*region.shown.cornerName);
            pictures.push_back(std::move(entry));
        }
    }
    return nlohmann::json{{"pictures", pictures}}.dump(1) + "\n";
}

bool ArtGenerator::writeLabelList(const fs::path& file, std::string& error) const {
    return writeText(labelList(), file, error);
}

ArtGenerator::ArtGenerator(GeneratorOptions options) : options_(std::move(options)) {}

void ArtGenerator::checkAssetNames(const ArtRequests& requests) {
    // The client's asset store keys every file by its name without folder and extension.
    std::map<std::string, std::string> byStem;
    auto note = [&](const std::string& file) {
        const std::string stem = fs::path(file).stem().string();
        // emplace keeps the first file under a stem, so a third file with that name is also
        // reported against the first. "a/icon.png" and "b/icon.png" both have the stem "icon".
        auto [it, fresh] = byStem.emplace(stem, file);
        if (!fresh) {
            warnings_.push_back(file + " and " + it->second + " share the asset name \"" + stem +
                                "\"; the client can hold only one of them");
        }
    };
    // The extension is added so that stem() strips just that: an atlas path "ui.main" keeps the
    // stem "ui.main" instead of losing ".main".
    for (const AtlasRequest& atlas : requests.atlases()) note(atlas.path + ".png");
    for (const PictureRequest& picture : requests.pictures()) note(picture.path);
}

// On failure the files already saved stay on disk and in written_, so a caller can still see what
// was produced.
bool ArtGenerator::generate(const ArtRequests& requests, std::string& error) {
    sheets_.clear();
    written_.clear();
    warnings_.clear();

    std::vector<std::string> files;
    // Comes before any painting, so requests rejected here write nothing.
    if (!requests.outputFiles(files, error)) return false;
    checkAssetNames(requests);

    auto painter = PlaceholderPainter::create(options_.fontPath, error);
    if (!painter) return false;
    // IMG_Init returns the formats that are ready, not an error code, so the png bit itself has to
    // be tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("cannot start png support: ") + IMG_GetError();
        return false;
    }

    for (const AtlasRequest& atlas : requests.atlases()) {
        if (atlas.regions.empty()) {
            error = "atlas " + atlas.path + " has no regions";
            return false;
        }
        std::vector<PackSize> sizes;
        sizes.reserve(atlas.regions.size());
        // Sizes keep the order of the regions, because the painting loop matches packed.rects[i]
        // to atlas.regions[i].
        for (const RegionRequest& r : atlas.regions) sizes.push_back(PackSize{r.w, r.h});
        PackResult packed;
        std::string why;
        if (!ShelfPacker::pack(sizes, packed, why)) {
            error = "atlas " + atlas.path + ": " + why;
            return false;
        }

        SheetReport report{atlas.path + ".png", atlas.path + ".xml", packed.width, packed.height,
                           {}};
        SurfacePtr sheet = PlaceholderPainter::makeSheet(packed.width, packed.height, error);
        if (!sheet) return false;
        for (std::size_t i = 0; i < atlas.regions.size(); ++i) {
            const RegionRequest& r = atlas.regions[i];
            const BoxReport shown =
                painter->drawBox(*sheet, packed.rects[i], BoxLabel{r.colourKey, r.name, r.frameIndex, r.frameCount, r.look});
            report.regions.push_back(PlacedRegion{r.name, packed.rects[i], r.look.family, r.look.covered(), shown});
        }
        if (!writePng(*sheet, options_.outDir / report.imagePath, error)) return false;
        // Listed only once saved: if the xml then fails, the png is in written_ but the atlas has
        // no report.
        written_.push_back(report.imagePath);
        if (!writeText(atlasXml(report), options_.outDir / report.xmlPath, error)) return false;
        written_.push_back(report.xmlPath);
        // The move comes last because both paths are still read from the report above.
        sheets_.push_back(std::move(report));
    }

    for (const PictureRequest& picture : requests.pictures()) {
        SurfacePtr sheet = PlaceholderPainter::makeSheet(picture.w, picture.h, error);
        if (!sheet) return false;
        const std::string name = fs::path(picture.path).stem().string();
        // A picture is treated as a sheet with one box covering all of it, so labelList() needs no
        // separate case for it.
        const PackedRect whole{0, 0, picture.w, picture.h};
        const BoxReport shown = painter->drawBox(*sheet, whole, BoxLabel{name, name, -1, 0, picture.look});
        if (!writePng(*sheet, options_.outDir / picture.path, error)) return false;
        written_.push_back(picture.path);
        sheets_.push_back(SheetReport{picture.path, "", picture.w, picture.h,
                                      {PlacedRegion{name, whole, picture.look.family, picture.look.covered(), shown}}});
    }
    return true;
}

}  // namespace artgen
