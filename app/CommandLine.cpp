#include "app/CommandLine.hpp"

#include <CLI/CLI.hpp>

#include "app/Version.hpp"

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app{"Pillar Hop: a one-tap arcade game. Tap to hop the bird from pillar to pillar.",
                 "pillarhop"};
    LaunchOptions options;
    std::int64_t frames = 0;
    app.set_version_flag("--version", std::string("pillarhop ") + PILLARHOP_VERSION);
    app.add_flag("--headless", options.headless,
                 "No window and no sound device; frames step 1/60 s as fast as possible");
    const CLI::Validator atLeastOne(
        [](std::string& value) {
            return !value.empty() && value.find_first_not_of("0123456789") == std::string::npos &&
                           value.find_first_not_of('0') != std::string::npos
                       ? std::string()
                       : "expected a whole number of frames, 1 or more, got '" + value + "'";
        },
        "");
    CLI::Option* framesOption =
        app.add_option("--frames", frames, "Stop after N frames")->check(atLeastOne)->type_name("N");
    std::string dataDir;
    std::string contentDir;
    std::string language;
    CLI::Option* dataDirOption =
        app.add_option("--data-dir", dataDir, "Keep the saved progress in DIR")->type_name("DIR");
    CLI::Option* contentOption = app.add_option("--content", contentDir, "Read the game's content from DIR")
                                     ->check(CLI::ExistingDirectory)
                                     ->type_name("DIR");
    CLI::Option* languageOption = app.add_option("--language", language, "The language the device reports")
                                      ->check(CLI::IsMember({"en", "fr"}))
                                      ->type_name("en|fr");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, app.exit(error)};
    }
    if (framesOption->count() > 0) {
        options.frames = frames;
    }
    if (dataDirOption->count() > 0) {
        options.dataDir = dataDir;
    }
    if (contentOption->count() > 0) {
        options.contentDir = contentDir;
    }
    if (languageOption->count() > 0) {
        options.language =
            language == "fr" ? Engine::SystemLanguage::French : Engine::SystemLanguage::English;
    }
    return {options, 0};
}
