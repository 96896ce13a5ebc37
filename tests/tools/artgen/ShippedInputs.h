#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace artgen::test {

// The generator's inputs as the build hands them over: the start-up configuration from
// package/, and the layout, image table and art list joined from their fragments.
struct ShippedInputs {
    std::filesystem::path art, config, layout, images;

    // Nothing when the application directory has not been assembled (build dorvane_appdir).
    static std::optional<ShippedInputs> find() {
        const char* appEnv = std::getenv("DORVANE_APP_DIR");
        const char* source = std::getenv("DORVANE_SOURCE_DIR");
        if (appEnv == nullptr || source == nullptr) return std::nullopt;
        const std::filesystem::path app = appEnv;
        ShippedInputs in{app.parent_path() / "appdir/art.json", std::filesystem::path(source) / "package/config/config.html",
                         app / "xml/ui3030.xml", app / "config/imagexml.xml"};
        for (const auto* p : {&in.art, &in.config, &in.layout, &in.images})
            if (!std::filesystem::exists(*p)) return std::nullopt;
        return in;
    }
};

}  // namespace artgen::test
