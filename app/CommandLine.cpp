/*
 * Turns argv into LaunchOptions, or into an exit code when the run should not start.
 * ParseCommandLine declares the options and their rules to CLI11, lets it parse, checks by hand
 * what those rules can't express, and then copies the values over. Some options write straight
 * into LaunchOptions; the rest land in locals and are copied when count() shows they were given,
 * so an optional field stays empty otherwise. The W:L and WxH parsers run twice: first to refuse
 * bad text, then to get the value.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <limits>

#include <CLI/CLI.hpp>

#include "app/Version.hpp"
#include "game/model/GameEvent.hpp"

namespace {

// The whole text must be the number: from_chars stops at the first character it can't use, so
// "12x" fails, as do empty text, a leading space or plus sign, and a value too big for 64 bits. A
// minus sign passes, so callers check the range themselves.
bool ParseInt(std::string_view text, std::int64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "W:L" with both whole numbers of 0 or more.
std::optional<MatchRequest> ParseLevel(const std::string& text) {
    const std::size_t colon = text.find(':');
    std::int64_t world = 0;
    std::int64_t level = 0;
    // The order of the tests matters: without a colon, the chain stops before the text is cut at
    // colon + 1. For "0:1" the colon is at 1, giving world 0 and level 1; "1:2:3" fails because
    // "2:3" is not a number. The limit of 1000 keeps both values within int for the casts. Whether
    // the level exists is not checked here.
    if (colon == std::string::npos || !ParseInt(std::string_view(text).substr(0, colon), world) ||
        !ParseInt(std::string_view(text).substr(colon + 1), level) || world < 0 || level < 0 ||
        world > 1000 || level > 1000) {
        return std::nullopt;
    }
    return MatchRequest{GameType::Story, static_cast<int>(world), static_cast<int>(level)};
}

// WxH, each side from 1 to 16384 pixels.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    const std::size_t cross = text.find('x');
    std::int64_t width = 0;
    std::int64_t height = 0;
    // "1080x2340" is cut at index 4 into 1080 and 2340. A capital X is not found, so "1080X2340"
    // is refused, and so is "0x600" for its width of 0.
    if (cross == std::string::npos || !ParseInt(std::string_view(text).substr(0, cross), width) ||
        !ParseInt(std::string_view(text).substr(cross + 1), height) || width < 1 || height < 1 ||
        width > 16384 || height > 16384) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

// --until waits for a bus send, so a name the game never sends would never end the run. The
// enumerator's own name ("MatchCompleted") is a likely slip: the message gives its bus name.
std::string UntilNameError(const std::string& name) {
    // CLI11 takes an empty string from a validator as a pass and other text as the error to show.
    // The match is exact, including case and spaces.
    for (const GameEventEntry& entry : GameEventTable) {
        if (entry.busName == name) {
            return {};
        }
    }
    std::string message = "'" + name + "' is not an event the game sends";
    for (const GameEventEntry& entry : GameEventTable) {
        if (entry.memberName == name) {
            message += "; did you mean '" + std::string(entry.busName) + "'?";
        }
    }
    return message;
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app{"Pillar Hop: a one-tap arcade game. Tap to hop the bird from pillar to pillar.",
                 "pillarhop"};
    // Must outlive the parse: CLI11 keeps references to its fields and to the locals below and
    // writes through them in app.parse().
    LaunchOptions options;
    app.set_version_flag("--version", std::string("pillarhop ") + PILLARHOP_VERSION);
    bool headless = false;
    CLI::Option* headlessOption = app.add_flag(
        "--headless", headless, "No window and no sound device; frames step 1/60 s as fast as possible");

    // Validators see the raw text before CLI11 converts it, so "0", "-3" and "1.5" all get this
    // message instead of a conversion error.
    const CLI::Validator atLeastOne(
        [](std::string& value) {
            std::int64_t number = 0;
            return ParseInt(value, number) && number >= 1
                       ? std::string()
                       : "expected a whole number of frames, 1 or more, got '" + value + "'";
        },
        "");
    // Same test with a message that doesn't speak of frames. A number that fits 64 bits but not
    // int passes here and is refused by CLI11's own conversion.
    const CLI::Validator countAtLeastOne(
        [](std::string& value) {
            std::int64_t number = 0;
            return ParseInt(value, number) && number >= 1
                       ? std::string()
                       : "expected a whole number, 1 or more, got '" + value + "'";
        },
        "");
    std::int64_t frames = 0;
    CLI::Option* framesOption =
        app.add_option("--frames", frames, "Stop after N frames")->check(atLeastOne)->type_name("N");
    std::string until;
    CLI::Option* untilOption =
        app.add_option("--until", until, "Stop when the event NAME is sent (e.g. \"Match Completed\")")
            ->check(CLI::Validator(UntilNameError, ""))
            ->type_name("NAME");

    std::string level;
    CLI::Option* levelOption =
        app.add_option("--level", level, "Start straight into Story world W, level L (from 0)")
            ->type_name("W:L");
    bool endless = false;
    CLI::Option* endlessOption = app.add_flag("--endless", endless, "Start straight into an Endless match");
    // CLI11 records an exclusion on both options, so declaring it once covers either order on the
    // command line.
    endlessOption->excludes(levelOption);
    std::int64_t seed = 0;
    CLI::Option* seedOption =
        app.add_option("--seed", seed, "Seed the course and the backdrop with N (replays)")->type_name("N");
    std::string script;
    CLI::Option* scriptOption =
        app.add_option("--script", script, "Scripted input, one action a line: '120 tap'")
            ->check(CLI::ExistingFile.description(""))
            ->type_name("FILE");
    std::string events;
    CLI::Option* eventsOption =
        app.add_option("--events", events, "Write every UI event bus send to FILE as JSON lines")
            ->type_name("FILE");
    std::string screenshot;
    CLI::Option* screenshotOption =
        app.add_option("--screenshot", screenshot, "Write a PNG picture of a frame to FILE (also headless)")
            ->type_name("FILE");
    // The delimiter splits "100,400" into two entries and the check runs on each. When the option
    // is absent, the vector keeps its default of frame 1.
    CLI::Option* atFrameOption =
        app.add_option("--at-frame", options.screenshotFrames,
                       "The frame --screenshot takes (from 1; default 1); several (--at-frame 100,400) "
                       "write FILE's name with each frame's number joined to it (shot-100.png)")
            ->check(atLeastOne)
            ->delimiter(',')
            ->type_name("N");
    atFrameOption->needs(screenshotOption);
    std::string windowSize;
    CLI::Option* windowSizeOption =
        app.add_option("--window-size", windowSize,
                       "The window's starting size in pixels, e.g. 1080x2340; headless, the size of the "
                       "view the game lays itself out for and --screenshot pictures")
            ->type_name("WxH");
    std::string audioOut;
    CLI::Option* audioOutOption =
        app.add_option(
               "--audio-out", audioOut,
               "Write the run's rendered sound to FILE (WAV, 48 kHz stereo, the run's length; headless)")
            ->type_name("FILE");
    // The flag itself is asked for: --validate-levels also runs headless but does not meet this
    // need.
    audioOutOption->needs(headlessOption);
    app.add_flag("--autoplay", options.autoplay, "The bot plays: it starts matches and taps");
    CLI::Option* validateOption = app.add_flag(
        "--validate-levels", options.validateLevels,
        "Let the bot play every Story level (or the --level one) with several seeds and report, per level, "
        "how it went");
    // --level is not excluded, since it narrows the validation to that one level.
    validateOption->excludes(endlessOption);
    bool preview = false;
    CLI::Option* previewOption = app.add_flag(
        "--preview", preview,
        "The designers' preview: no boot and no save; a match after 3 s and again after each death, "
        "keys to step through levels, logic units and backdrops, and content/ reloaded when it changes");
    std::string previewLevel;
    CLI::Option* previewLevelOption =
        app.add_option("--preview-level", previewLevel, "Preview Story world W, level L (from 0)")
            ->type_name("W:L");
    // Zero is a real unit number, so the value can't show whether the option was given; count()
    // decides that after the parse, and the same holds for the backdrop.
    int previewUnit = 0;
    CLI::Option* previewUnitOption =
        app.add_option("--preview-unit", previewUnit, "Preview logic unit N (from 0) on its own")
            ->check(CLI::NonNegativeNumber.description(""))
            ->type_name("N");
    int previewBackdrop = 0;
    CLI::Option* previewBackdropOption =
        app.add_option("--preview-backdrop", previewBackdrop, "Preview backdrop world N (from 0)")
            ->check(CLI::NonNegativeNumber.description(""))
            ->type_name("N");
    // These two lines make the three preview targets exclude one another in pairs. Plain --preview
    // may stand beside one of them, and the target then decides what is asked for.
    previewLevelOption->excludes(previewUnitOption)->excludes(previewBackdropOption);
    previewUnitOption->excludes(previewBackdropOption);
    for (CLI::Option* previewing :
         {previewOption, previewLevelOption, previewUnitOption, previewBackdropOption}) {
        previewing->excludes(levelOption)->excludes(endlessOption)->excludes(validateOption);
    }
    CLI::Option* economyOption = app.add_flag(
        "--economy-report", options.economyReport,
        "Let the bot play every Story level and Endless with several seeds and report what matches pay, "
        "what worlds and characters cost in matches, and the golden coins asked against those won");
    economyOption->excludes(validateOption)->excludes(levelOption)->excludes(endlessOption);
    for (CLI::Option* previewing :
         {previewOption, previewLevelOption, previewUnitOption, previewBackdropOption}) {
        previewing->excludes(economyOption);
    }
    std::string format;
    app.add_option("--format", format, "--economy-report: print the tables as text or as Markdown (md)")
        ->check(CLI::IsMember({"text", "md"}).description(""))
        ->type_name("text|md")
        ->needs(economyOption);
    app.add_option("--worlds", options.economyWorlds, "--economy-report: play only the first N Story worlds")
        ->check(countAtLeastOne)
        ->type_name("N")
        ->needs(economyOption);
    // needs() would demand both modes at once, while either one is enough here, so this option and
    // --jobs are checked by hand after the parse.
    CLI::Option* seedsOption =
        app.add_option("--seeds", options.validationSeeds,
                       "--validate-levels, --economy-report: play each level with seeds 1 to N (default 5)")
            ->check(countAtLeastOne)
            ->type_name("N");
    CLI::Option* jobsOption =
        app.add_option("--jobs", options.validationJobs,
                       "--validate-levels, --economy-report: play in N worker processes "
                       "at once (default: one a hardware thread)")
            ->check(countAtLeastOne)
            ->type_name("N");
    app.add_flag(
        "-v,--verbose", options.verbose,
        "Also log information lines (every sound call, event and save), not only warnings and errors");

    std::string dataDir;
    std::string contentDir;
    std::string language;
    // No check that the folder exists, whereas --content must name one that is already there.
    CLI::Option* dataDirOption =
        app.add_option("--data-dir", dataDir, "Keep the saved progress in DIR")->type_name("DIR");
    CLI::Option* contentOption = app.add_option("--content", contentDir, "Read the game's content from DIR")
                                     ->check(CLI::ExistingDirectory.description(""))
                                     ->type_name("DIR");
    CLI::Option* languageOption = app.add_option("--language", language, "The language the device reports")
                                      ->check(CLI::IsMember({"en", "fr"}).description(""))
                                      ->type_name("en|fr");
    // The hand-made checks throw inside this block so that they take the same way out as CLI11's
    // own errors.
    try {
        app.parse(argc, argv);
        // Testing the text here means the later ParseLevel() calls on it have a value to give,
        // including the one that is dereferenced for the preview.
        if (levelOption->count() > 0 && !ParseLevel(level)) {
            throw CLI::ValidationError("--level",
                                       "expected W:L with whole numbers, e.g. 0:1, got '" + level + "'");
        }
        if (previewLevelOption->count() > 0 && !ParseLevel(previewLevel)) {
            throw CLI::ValidationError(
                "--preview-level", "expected W:L with whole numbers, e.g. 0:1, got '" + previewLevel + "'");
        }
        for (const CLI::Option* playing : {seedsOption, jobsOption}) {
            if (playing->count() > 0 && !options.validateLevels && !options.economyReport) {
                throw CLI::ValidationError(playing->get_name(),
                                           "needs --validate-levels or --economy-report");
            }
        }
        if (windowSizeOption->count() > 0 && !ParseWindowSize(windowSize)) {
            throw CLI::ValidationError(
                "--window-size",
                "expected WxH with whole numbers from 1 to 16384, e.g. 1080x2340, got '" + windowSize + "'");
        }
        // The seed is read in 64 bits so that its range can be tested here: 2147483647 passes and
        // 2147483648 is refused, and the cast to int32 further down keeps the value.
        if (seedOption->count() > 0 && (seed < std::numeric_limits<std::int32_t>::min() ||
                                        seed > std::numeric_limits<std::int32_t>::max())) {
            throw CLI::ValidationError("--seed", "expected a 32-bit whole number");
        }
    } catch (const CLI::ParseError& error) {
        // Help and version requests also arrive here as ParseError; exit() prints the text and
        // returns 0 for them and a non-zero code for real errors.
        return {std::nullopt, app.exit(error)};
    }

    // Validation and the economy report count as headless even when --headless is not given.
    options.session.headless = headless || options.validateLevels || options.economyReport;
    if (format == "md") {
        options.reportFormat = EconomyReport::Format::Markdown;
    }
    if (framesOption->count() > 0) {
        options.frames = frames;
    }
    if (untilOption->count() > 0) {
        options.until = until;
    }
    // The parser has already refused --level together with --endless, so the order of these
    // branches does not matter. With neither, match is left as it was.
    if (levelOption->count() > 0) {
        options.session.match = ParseLevel(level);
    } else if (endless) {
        options.session.match = MatchRequest{GameType::Endless, 0, 0};
    }
    // The targets are tried before the bare flag: with --preview and --preview-unit 3 the request
    // is for unit 3. The bare flag alone gives a default PreviewRequest.
    if (previewLevelOption->count() > 0) {
        const MatchRequest asked = *ParseLevel(previewLevel);
        options.session.preview =
            PreviewRequest{PreviewRequest::Kind::Level, false, asked.gameType, asked.world, asked.level, 0};
    } else if (previewUnitOption->count() > 0) {
        options.session.preview =
            PreviewRequest{PreviewRequest::Kind::LogicUnit, true, GameType::Story, 0, 0, previewUnit};
    } else if (previewBackdropOption->count() > 0) {
        options.session.preview =
            PreviewRequest{PreviewRequest::Kind::Backdrop, true, GameType::Story, 0, 0, previewBackdrop};
    } else if (preview) {
        options.session.preview = PreviewRequest{};
    }
    if (seedOption->count() > 0) {
        options.session.seed = static_cast<std::int32_t>(seed);
    }
    if (screenshotOption->count() > 0) {
        options.screenshot = screenshot;
    }
    if (windowSizeOption->count() > 0) {
        options.windowSize = ParseWindowSize(windowSize);
    }
    if (audioOutOption->count() > 0) {
        options.audioOut = audioOut;
    }
    if (scriptOption->count() > 0) {
        options.script = script;
    }
    if (eventsOption->count() > 0) {
        options.events = events;
    }
    if (dataDirOption->count() > 0) {
        options.session.dataDir = dataDir;
    }
    if (contentOption->count() > 0) {
        options.session.contentDir = contentDir;
    }
    // The parse allowed en and fr alone, so whatever is not fr here is en.
    if (languageOption->count() > 0) {
        options.session.language =
            language == "fr" ? Engine::SystemLanguage::French : Engine::SystemLanguage::English;
    }
    return {options, 0};
}
