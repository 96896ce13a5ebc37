/*
 * Parses the command line, joins the fragments with the XML or the art joiner, and writes the
 * result. All arguments are checked before any file is touched, so a bad command line leaves an
 * old target in place. Once the join has started, a failure in either the join or the write
 * removes the target.
 */
#include "tools/packjoin/PackJoinCommand.h"

#include <filesystem>
#include <system_error>

#include "tools/packjoin/ArtListJoin.h"
#include "tools/packjoin/FragmentFile.h"
#include "tools/packjoin/XmlTableJoin.h"

namespace packjoin {

namespace {

namespace fs = std::filesystem;

void usage(std::ostream& s) {
    s << "usage: dorvane-packjoin (--xml | --art) --out FILE FRAGMENT...\n"
         "  --xml       join XML documents with one root (layout file, game table)\n"
         "  --art       join art lists (\"atlases\", \"clips\", \"pictures\", \"looks\")\n"
         "  --out FILE  the joined file\n";
}

}  // namespace

int PackJoinCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    enum class Kind { None, Xml, Art } kind = Kind::None;
    fs::path target;
    std::vector<fs::path> fragments;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help wins as soon as it is reached, whatever arguments follow it.
        if (arg == "--help" || arg == "-h") {
            usage(out);
            return 0;
        }
        if (arg == "--xml" || arg == "--art") {
            const Kind k = arg == "--xml" ? Kind::Xml : Kind::Art;
            // Repeating the same switch is accepted; only mixing the two is an error.
            if (kind != Kind::None && kind != k) {
                err << "dorvane-packjoin: --xml and --art exclude each other\n";
                return 2;
            }
            kind = k;
        } else if (arg == "--out") {
            if (i + 1 >= args.size()) {
                err << "dorvane-packjoin: --out needs a file\n";
                return 2;
            }
            // The increment consumes the value, so the loop does not take it for a fragment. A
            // later --out replaces an earlier one.
            target = args[++i];
        } else if (arg.rfind("--", 0) == 0) {
            err << "dorvane-packjoin: unknown option " << arg << "\n";
            usage(err);
            return 2;
        } else {
            // Only a leading "--" marks an option, so an argument such as "-x" lands here as a
            // fragment path.
            fragments.emplace_back(arg);
        }
    }
    if (kind == Kind::None || target.empty() || fragments.empty()) {
        err << "dorvane-packjoin: needs --xml or --art, --out and at least one fragment\n";
        usage(err);
        return 2;
    }

    std::string joined, error;
    const bool ok = kind == Kind::Xml ? XmlTableJoin::join(fragments, joined, error)
                                      : ArtListJoin::join(fragments, joined, error);
    // The short circuit keeps a failed join from writing anything; both failures share the
    // cleanup.
    if (!ok || !FragmentFile::write(target, joined, error)) {
        // The error code keeps a failed removal from throwing, so the message printed is still the
        // one from the join or write.
        std::error_code ec;
        fs::remove(target, ec);
        err << "dorvane-packjoin: " << target.string() << ": " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace packjoin
