/*
 * Turns the command line into one run of the picture generator. Options are parsed first, and each
 * input option adds a reader from a table that also supplies its help line. The readers then fill
 * one shared ArtRequests in the order given, its resolve step follows, and the generator draws
 * from the result. The label list and the manifest come last because both depend on what the
 * generator did. A step that fails prints its message and ends the run, so later steps can rely on
 * the earlier ones.
 */
#include "tools/artgen/ArtgenCommand.h"

#include <filesystem>
#include <memory>
#include <string_view>

#include "tools/artgen/ArtGenerator.h"
#include "tools/artgen/ArtJsonReader.h"
#include "tools/artgen/ImageTableReader.h"
#include "tools/artgen/LayoutReader.h"
#include "tools/artgen/OutputManifest.h"
#include "tools/artgen/TextureListReader.h"

namespace artgen {

namespace {

namespace fs = std::filesystem;

using MakeReader = std::unique_ptr<InputReader> (*)(const fs::path&);

// One input option: its spelling, its help text and how to build its reader. The function pointer
// in make accepts only lambdas that capture nothing, so whatever a reader needs has to come from
// the path.
struct ReaderKind {
    std::string_view option;
    std::string_view help;
    MakeReader make;
};

// A new input is one more row.
constexpr ReaderKind kReaders[] = {
    {"--art", "an art list (joined from package/art/)",
     [](const fs::path& file) -> std::unique_ptr<InputReader> {
         return std::make_unique<ArtJsonReader>(file);
     }},
    {"--config", "the start-up configuration's texture lists (config/config.html)",
     [](const fs::path& file) -> std::unique_ptr<InputReader> {
         return std::make_unique<TextureListReader>(file);
     }},
    {"--layout", "the layout file (xml/ui3030.xml)",
     [](const fs::path& file) -> std::unique_ptr<InputReader> {
         return std::make_unique<LayoutReader>(file);
     }},
    {"--images", "the image table (config/imagexml.xml)",
     [](const fs::path& file) -> std::unique_ptr<InputReader> {
         return std::make_unique<ImageTableReader>(file);
     }},
};

void usage(std::ostream& err) {
    err << "usage: dorvane-artgen --out DIR [--font FILE] [--manifest FILE] [--labels FILE] INPUT...\n"
           "  --out DIR        application directory to write the pictures into\n"
           "  --font FILE      font for the labels (without it the boxes are unlabelled)\n"
           "  --manifest FILE  list of the files written, to remove art dropped since last run\n"
           "  --labels FILE    the label list: each picture's family, words and corner name\n"
           "inputs, read in the order given:\n";
    for (const ReaderKind& kind : kReaders) {
        // Pads the option to 11 columns so the help texts line up: "--art" has 5 characters and
        // gets 6 spaces, "--config" has 8 and gets 3. The subtraction is unsigned and would wrap
        // for a longer option, hence the test and the single space instead.
        const std::size_t pad = kind.option.size() < 11 ? 11 - kind.option.size() : 1;
        err << "  " << kind.option << " FILE" << std::string(pad, ' ') << kind.help << "\n";
    }
}

}  // namespace

int ArtgenCommand::run(const std::vector<std::string>& args, std::ostream& out,
                       std::ostream& err) {
    GeneratorOptions options;
    fs::path manifest;
    fs::path labels;
    std::vector<std::unique_ptr<InputReader>> readers;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help is tested before the value check because it takes no value. It counts only where an
        // option is expected: in "--out --help" the second word is taken as the directory.
        if (arg == "--help" || arg == "-h") {
            usage(out);
            return 0;
        }
        if (i + 1 >= args.size()) {
            err << "dorvane-artgen: " << arg << " needs a value\n";
            usage(err);
            return 2;
        }
        // The extra increment consumes the value, so the loop sees the next option on its
        // following pass. The check above guarantees that this index exists.
        const std::string& value = args[++i];
        if (arg == "--out") {
            options.outDir = value;
        } else if (arg == "--font") {
            options.fontPath = value;
        } else if (arg == "--manifest") {
            manifest = value;
        } else if (arg == "--labels") {
            labels = value;
        } else {
            const ReaderKind* kind = nullptr;
            for (const ReaderKind& k : kReaders) {
                if (arg == k.option) kind = &k;
            }
            if (kind == nullptr) {
                err << "dorvane-artgen: unknown option " << arg << "\n";
                usage(err);
                return 2;
            }
            readers.push_back(kind->make(value));
        }
    }
    if (options.outDir.empty() || readers.empty()) {
        err << "dorvane-artgen: --out and at least one input are needed\n";
        usage(err);
        return 2;
    }

    ArtRequests requests;
    for (const auto& reader : readers) {
        std::string error;
        // The first bad input ends the run before anything is generated, so later inputs are not
        // read and their errors do not show up yet.
        if (!reader->read(requests, error)) {
            err << "dorvane-artgen: " << error << "\n";
            return 1;
        }
    }

    std::string error;
    // Atlases named by the layout and the image table's pictures are placed only now, when every
    // texture list has been read and every input has given its sizes.
    if (!requests.resolve(error)) {
        err << "dorvane-artgen: " << error << "\n";
        return 1;
    }
    for (const std::string& warning : requests.warnings()) {
        err << "dorvane-artgen: warning: " << warning << "\n";
    }

    ArtGenerator generator(options);
    const bool generated = generator.generate(requests, error);
    // Printed before the result is tested, so the warnings also appear when generation fails and
    // may help to explain the error.
    for (const std::string& warning : generator.warnings()) {
        err << "dorvane-artgen: warning: " << warning << "\n";
    }
    if (!generated) {
        err << "dorvane-artgen: " << error << "\n";
        return 1;
    }

    if (!labels.empty() && !generator.writeLabelList(labels, error)) {
        err << "dorvane-artgen: " << error << "\n";
        return 1;
    }
    if (!manifest.empty()) {
        std::vector<std::string> removed;
        // Reached only after a successful generation, since the list of written files decides
        // which older ones count as dropped. Running this after a failed or partial generation
        // could take missing pictures for dropped ones.
        if (!OutputManifest::update(manifest, options.outDir, generator.writtenFiles(), removed,
                                    error)) {
            err << "dorvane-artgen: " << error << "\n";
            return 1;
        }
        for (const std::string& file : removed) out << "dorvane-artgen: removed " << file << "\n";
    }
    out << "dorvane-artgen: wrote " << generator.writtenFiles().size() << " files into "
        << options.outDir.string() << "\n";
    return 0;
}

}  // namespace artgen
