/*
 * Turns the program's arguments into one ToolRequest with CLI11. The options are bound straight to
 * the request's fields, so parsing fills them in place; the chosen word, the seed and whether a
 * settings file was named are read from the parser afterwards. A value left out of the command
 * line stays empty where the tool has a default of its own, and RunTool then leaves that default
 * alone. Help and wrong words end here with an exit code and no request.
 */
#include "devtools/ToolCommandLine.h"

#include <CLI/CLI.hpp>

#include "core/KTConstants.h"
#include "platform/CommandLine.h"

namespace devtools {

namespace {

// Shown under the --help text. Its word on the exit status rests on RunTool, which returns
// kExitDone only when the job's outcome is Done.
constexpr const char* kFooter =
    "With no settings file the tools work against the built-in service, whose tables hold the sample\n"
    "catalogue; its rows are kept in the app data folder. The exit status is 0 only when the whole job\n"
    "was done. docs/backend.md has the tables, their columns and the way from an empty backend to a\n"
    "published catalogue.";

}  // namespace

// The options keep references to `request` and `seed`, so both have to live until the parse below
// is over; nothing may read them before it.
std::optional<ToolRequest> ParseToolCommandLine(const std::vector<std::string>& args, int& exitCode) {
    CLI::App cli{"Tessora's developer tools: each runs one developer scene without a window",
                 "tessora-tools"};
    cli.footer(kFooter);
    // Exactly one tool a run: no word, or a second one after the first, is a usage error.
    cli.require_subcommand(1);
    // Lets a subcommand hand flags it does not know to the main command, so "tag-packs --verbose"
    // works as well as "--verbose tag-packs". It has to come before the add_subcommand calls, as a
    // subcommand copies this setting when it is created.
    cli.fallthrough();
    ToolRequest request;
    // Set before the --app option is added: capture_default_str takes the value the field holds at
    // that moment for the help text, and the same value stands when --app is left out.
    request.applicationId = std::string(KTConstants::APPLICATION_ID);
    auto* settings = cli.add_option("--settings", request.settingsFile,
                                    "Backend settings file (default: $XDG_CONFIG_HOME/tessora/settings.toml; "
                                    "without one, the built-in service)");
    cli.add_option("--data-dir", request.dataDir,
                   "The app data folder: output files and the built-in service's rows (default: the "
                   "game's own on the tablet)");
    cli.add_flag("--verbose", request.verbose,
                 "Log debug lines too (the whole published document among them)");
    // Parsed into a plain number first, because the request must tell "no seed" from a seed of 0.
    std::uint64_t seed = 0;
    auto* seedOption =
        cli.add_option("--seed", seed, "Seed of the new user names and the built-in service's keys");

    // The subcommand is named by the same constant that BuildScene compares, so the word typed and
    // the scene built cannot drift apart.
    auto* publish = cli.add_subcommand(
        std::string(tool::kPublish),
        "Read one application's catalogue from the nine backend tables and write metaServer.txt (the JSON "
        "document) and metaServer.lzma (UTF-16LE JSON, LZMA-alone: what the MetaData row's metaFile holds) "
        "into the app data folder. Any failed read or broken row stops the run and writes nothing.");
    publish->add_option("--app", request.applicationId, "Object id of the Application row to publish")
        ->capture_default_str();

    // The link tools have no values of their own, so the returned subcommand is not kept; the
    // common flags still reach them by fallthrough.
    cli.add_subcommand(
        std::string(tool::kLinkCategories),
        "Create one Application_Category row for every Category row, for the first Application "
        "row, with the category's sortOrder. A second run adds a second set of rows.");
    cli.add_subcommand(
        std::string(tool::kLinkPacks),
        "Create one Subcategory_Application_Category row for every SubCategory row, under the "
        "first category link of the pack's CategoryType, copying its orders, flags and publish "
        "status (thumbURL is left for you). Needs link-categories first. A second run adds a "
        "second set of rows.");
    cli.add_subcommand(std::string(tool::kLinkPictures),
                       "Create one PackItem row for every Images row of a pack that is not premium. A second "
                       "run adds a second set of rows.");
    cli.add_subcommand(
        std::string(tool::kLinkPremiumPictures),
        "Create one PackItem row for every Images row of a premium pack, pointing at its "
        "source picture (premiumSubCatId, originalImageId) with its release date. A second run "
        "adds a second set of rows.");

    auto* tagPictures = cli.add_subcommand(
        std::string(tool::kTagPictures),
        "Fill the empty tags of Images rows from the image tag sheet: {\"<pack id>\": [{\"Unique ID\": "
        "\"<picture number>\", \"Tags\": [...]}, ...], ...}. Tags are trimmed and lose their accents; rows "
        "that have tags keep them. Without --pack or --all-packs the sheet is read and nothing is uploaded.");
    // The default named here is only help text. Without the flag the field stays empty and the
    // uploader's own TAGS_FILE_PATH is used, so a change of that path has to be made in both
    // places.
    tagPictures->add_option("--sheet", request.sheet,
                            "The image tag sheet (default: /Volumes/data/TagsSheet1.json)");
    auto* pack =
        tagPictures->add_option("--pack", request.packId, "Only this pack (a SubCategory object id)");
    // "--pack a1 --all-packs" is refused as a usage error. Giving neither is allowed and leaves
    // packId empty and allPacks false.
    tagPictures->add_flag("--all-packs", request.allPacks, "Every pack the sheet lists")->excludes(pack);

    auto* tagPacks = cli.add_subcommand(
        std::string(tool::kTagPacks),
        "Fill the empty tags of Live SubCategory rows from the pack tag sheet: {\"<any name>\": "
        "[{\"Subcategory ID\": \"<pack id>\", \"Tags\": [...]}, ...], ...}. A pack listed twice keeps its "
        "first "
        "list; rows that have tags keep them.");
    // Shares request.sheet with tag-pictures; that works because only one subcommand can run.
    tagPacks->add_option("--sheet", request.sheet,
                         "The pack tag sheet (default: /Volumes/data/SubcategoryTagsSheet.json)");

    auto* checkBackend = cli.add_subcommand(
        std::string(tool::kCheckBackend),
        "Check the backend: who is signed in, an optional sign-up or log-in, a Category query by name and "
        "the "
        "getStatistics cloud function by user count and by the last 100 days; then log out.");
    // The two flags do not exclude each other, so one run may both sign up and log in.
    checkBackend->add_option("--login", request.login, "Log in this test account with the default password");
    checkBackend->add_flag("--new-user", request.newUser, "Sign up a new player with a random name first");

    auto* checkStorage = cli.add_subcommand(std::string(tool::kCheckStorage),
                                            "Check the storage: a signed GET of one object of the bucket, "
                                            "kept as temp.zip in the app data folder "
                                            "and unpacked there.");
    checkStorage->add_option("--item", request.item, "The object's key (default: Nature/image.zip)");

    // False after --help as well as after a mistake; exitCode already tells the two apart, so the
    // caller has only to return it.
    if (!platform::ParseCommandLine(cli, args, "tessora-tools", kExitUsage, exitCode)) return std::nullopt;
    // There is a first subcommand to take, since a parse without one has failed above.
    request.tool = cli.get_subcommands().front()->get_name();
    // Counts the flag rather than looking at the text, so a file named by the user differs from
    // the default place even if the text is empty.
    request.settingsGiven = settings->count() > 0;
    // "--seed 0" stores 0; without the flag the optional stays empty.
    if (seedOption->count() > 0) request.seed = seed;
    exitCode = kExitDone;
    return request;
}

}  // namespace devtools
