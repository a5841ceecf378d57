/*
 * Turns the argument list into an AppOptions, or into one message line and the usage exit code.
 * Parse walks the arguments from left to right, looks each one up in the kFlags table, works out
 * its value and hands both to Parser::Apply, which checks the value and stores it. The first
 * problem met in that walk ends it. Rules between flags are checked only after the walk, so they
 * hold whichever flag came first. Usage prints from the same table, so a flag and its help text
 * share one row.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/FloatChars.h"
#include "engine/core/Time.h"

namespace sf {
namespace {

constexpr std::string_view kProgram = "stickforge: ";

// Decides how Parse treats what follows the name: a Switch refuses "=...", a Value takes the text
// after "=" or else the next argument.
enum class Kind { Switch, Value };
enum class Id {
    Level,
    DataDir,
    ContentDir,
    RemoteConfig,
    Headless,
    Autoplay,
    PlayLevels,
    BotSkill,
    BonusLevel,
    Frames,
    FixedDt,
    Seed,
    Screenshot,
    RecordAudio,
    Window,
    Demo,
    Creative,
    Help
};

// The name is matched whole, dashes included. An empty valueName makes Usage print the name alone.
struct Flag {
    Id id;
    std::string_view name;
    Kind kind;
    std::string_view valueName; // for --help
    std::string_view help;
};

// A new flag needs an Id, a row here and a case in Parser::Apply; with the row alone it would be
// found and then refused as unhandled. Usage lists the rows in this order.
constexpr Flag kFlags[] = {
    {Id::Level, "--level", Kind::Value, "N", "start at level N (1 or more)"},
    {Id::DataDir, "--data-dir", Kind::Value, "DIR",
     "stored preferences and logs (default: the user's data folder)"},
    {Id::ContentDir, "--content-dir", Kind::Value, "DIR",
     "the shipped data folder (default: found beside the program)"},
    {Id::RemoteConfig, "--remote-config", Kind::Value, "FILE", "remote configuration file to read"},
    {Id::Headless, "--headless", Kind::Switch, "", "no window and no GL; the same frames"},
    {Id::Autoplay, "--autoplay", Kind::Switch, "",
     "a bot plays by touch, through the panels, then ends the run"},
    {Id::PlayLevels, "--play-levels", Kind::Value, "N",
     "with --autoplay: play N levels in a row from the stored one, one line each"},
    {Id::BotSkill, "--bot-skill", Kind::Value, "NAME",
     "with --autoplay: careful (takes the best way it sees) or player (now and then takes the worse gate, "
     "overrates its gun against a block or sees an obstacle late, from --seed; more careful after each "
     "loss); default player with --play-levels, else careful"},
    {Id::BonusLevel, "--bonus-level", Kind::Value, "K", "start bonus level K (1 or more), as its button would"},
    {Id::Frames, "--frames", Kind::Value, "N", "stop after N frames (1 or more)"},
    {Id::FixedDt, "--fixed-dt", Kind::Value, "S", "each frame advances S seconds (default headless: 1/60)"},
    {Id::Seed, "--seed", Kind::Value, "N", "seed of the random source (0 or more)"},
    {Id::Screenshot, "--screenshot", Kind::Value, "FILE",
     "write the last frame as PNG (needs --frames and a window)"},
    {Id::RecordAudio, "--record-audio", Kind::Value, "FILE",
     "write the sound as heard to a WAVE file (windowed: the device's output; headless: mixed frame by frame)"},
    {Id::Window, "--window", Kind::Value, "WxH", "window size (default 540x960)"},
    {Id::Demo, "--demo", Kind::Value, "NAME",
     "walk on open ground instead of the game: top-down (on-screen joystick) or rotational (drag to turn)"},
    {Id::Creative, "--creative", Kind::Switch, "",
     "creative mode: a mouse panel restyles the level, weapons and camera for recording footage"},
    {Id::Help, "--help", Kind::Switch, "", "show this help"},
};

const Flag* FindFlag(std::string_view name) {
    for (const Flag& flag : kFlags)
        if (flag.name == name) return &flag;
    return nullptr;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Accepts the text only if the number fills it to the end: "12" passes, while "12a", " 12", "+12"
// and "" give nullopt. A value too large for Int also fails, through from_chars' error code,
// instead of wrapping.
template <typename Int> std::optional<Int> WholeNumber(std::string_view text) {
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Follows the same whole-text rule as WholeNumber; the range is left to DeltaTime.
std::optional<float> Seconds(std::string_view text) {
    float value = 0;
    const auto [end, error] = FloatChars::Read(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Collects the result of one parse. Its checks return true after storing a value and false after
// Fail, so Apply can pass their answer straight on to Parse.
class Parser {
public:
    CommandLineResult result;

    // False once the first problem is recorded.
    bool Apply(const Flag& flag, std::string_view value) {
        // Switches ignore the value, which Parse leaves empty for them. A flag given twice is
        // simply stored twice, so the last one wins.
        AppOptions& o = result.options;
        const std::string_view name = flag.name;
        switch (flag.id) {
        case Id::Headless: return Set(o.headless);
        case Id::Autoplay: return Set(o.autoplay);
        case Id::Creative: return Set(o.creative);
        case Id::Help: return Set(o.help);
        case Id::Level: return PositiveInt(name, value, o.level);
        case Id::Frames: return PositiveInt(name, value, o.frames);
        case Id::PlayLevels: return PositiveInt(name, value, o.playLevels);
        case Id::BonusLevel: return PositiveInt(name, value, o.bonusLevel);
        case Id::Seed: return SeedValue(name, value);
        case Id::FixedDt: return DeltaTime(name, value);
        case Id::Window: return WindowSize(name, value);
        case Id::DataDir: return Path(name, value, "a folder", o.dataDir);
        case Id::ContentDir: return Path(name, value, "a folder", o.contentDir);
        case Id::RemoteConfig: return Path(name, value, "a file", o.remoteConfigPath);
        case Id::Screenshot: return Path(name, value, "a file name", o.screenshotPath);
        case Id::RecordAudio: return Path(name, value, "a file name", o.recordAudioPath);
        case Id::Demo: return DemoName(name, value);
        case Id::BotSkill: return BotSkillName(name, value);
        }
        // Reached only by an Id that has no case above.
        return Fail("unhandled flag " + Quoted(name));
    }

    // Overwrites any earlier message, which keeps the result at one line even when two rules
    // between flags are broken. It returns false so that a check can fail in a single return
    // statement. Options stored before the failure stay in the result, so callers must look at
    // ok() first.
    bool Fail(std::string line) {
        result.exitCode = CommandLine::kUsageError;
        result.message = std::string(kProgram) + std::move(line);
        return false;
    }

private:
    static bool Set(bool& option) {
        option = true;
        return true;
    }

    template <typename Int>
    bool PositiveInt(std::string_view name, std::string_view value, std::optional<Int>& out) {
        // Int comes from the option's own type, and so does the upper limit: 3000000000 is refused
        // for --level, an int, but accepted for --frames, a 64-bit count.
        const std::optional<Int> number = WholeNumber<Int>(value);
        if (!number || *number < 1)
            return Fail(std::string(name) + " needs a whole number of at least 1, got " + Quoted(value));
        out = *number;
        return true;
    }

    bool SeedValue(std::string_view name, std::string_view value) {
        // Parsing as unsigned refuses "-1" by itself, since from_chars takes a minus sign only for
        // signed types. Zero is a valid seed, hence no lower check here.
        const std::optional<std::uint64_t> number = WholeNumber<std::uint64_t>(value);
        if (!number)
            return Fail(std::string(name) + " needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got " + Quoted(value));
        result.options.seed = *number;
        return true;
    }

    bool DeltaTime(std::string_view name, std::string_view value) {
        // Longer frames would be cut to Time::maximumDeltaTime without a word.
        const std::optional<float> seconds = Seconds(value);
        // The finiteness test is what stops NaN, because both comparisons after it are false for
        // NaN.
        if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0f || *seconds > Time::maximumDeltaTime)
            return Fail(std::string(name) + " needs seconds above 0 and at most 1/3, got " + Quoted(value));
        result.options.fixedDeltaTime = *seconds;
        return true;
    }

    bool WindowSize(std::string_view name, std::string_view value) {
        // Splits at the first "x": "540x960" gives 540 and 960. In "540x960x2" the height text is
        // "960x2", which WholeNumber refuses, and "x960" fails on its empty width.
        const size_t x = value.find('x');
        const std::optional<int> width =
            x == std::string_view::npos ? std::nullopt : WholeNumber<int>(value.substr(0, x));
        const std::optional<int> height =
            x == std::string_view::npos ? std::nullopt : WholeNumber<int>(value.substr(x + 1));
        if (!width || !height || *width < 1 || *height < 1)
            return Fail(std::string(name) + " needs WIDTHxHEIGHT, both at least 1, got " + Quoted(value));
        result.options.windowWidth = *width;
        result.options.windowHeight = *height;
        return true;
    }

    bool DemoName(std::string_view name, std::string_view value) {
        if (value != "top-down" && value != "rotational")
            return Fail(std::string(name) + " needs top-down or rotational, got " + Quoted(value));
        result.options.demo = std::string(value);
        return true;
    }

    bool BotSkillName(std::string_view name, std::string_view value) {
        if (value != "careful" && value != "player")
            return Fail(std::string(name) + " needs careful or player, got " + Quoted(value));
        result.options.botSkill = std::string(value);
        return true;
    }

    // An empty path is refused because an empty string in AppOptions means the flag was not given;
    // "--screenshot=" would otherwise be silently ignored.
    bool Path(std::string_view name, std::string_view value, std::string_view what, std::string& out) {
        if (value.empty()) return Fail(std::string(name) + " needs " + std::string(what) + ", got \"\"");
        out = std::string(value);
        return true;
    }
};

} // namespace

CommandLineResult CommandLine::Parse(std::span<const std::string_view> args) {
    Parser parser;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Only the first "=" separates, so "--data-dir=a=b" has the value "a=b". Without one,
        // equals is npos and substr returns the whole argument as the name.
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const Flag* flag = arg.starts_with("--") ? FindFlag(name) : nullptr;
        if (!flag) {
            if (arg.starts_with("-"))
                parser.Fail("unknown flag " + Quoted(name) + " (see --help)");
            else
                parser.Fail("unexpected argument " + Quoted(arg) + " (see --help)");
            return parser.result;
        }
        std::string_view value;
        if (flag->kind == Kind::Switch) {
            if (equals != std::string_view::npos) {
                parser.Fail(std::string(name) + " takes no value, got " + Quoted(arg));
                return parser.result;
            }
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Steps past the value, so the loop does not read it as an argument of its own.
            value = args[++i];
        } else {
            parser.Fail(std::string(name) + " needs a value");
            return parser.result;
        }
        // "--data-dir --headless" forgot the folder: never take the next flag as the value.
        if (flag->kind == Kind::Value && value.starts_with("--")) {
            parser.Fail(std::string(name) + " needs a value, got the flag " + Quoted(value));
            return parser.result;
        }
        if (!parser.Apply(*flag, value)) return parser.result;
    }

    // These checks need the complete set of options. They run after --help as well, so a bad
    // combination is reported even when help was asked for.
    AppOptions& o = parser.result.options;
    if (!o.demo.empty() && (o.autoplay || o.level || o.bonusLevel || o.creative))
        parser.Fail("--demo is a scene of its own; it takes no --autoplay, --level, --bonus-level or --creative");
    // Starts a chain of its own: if --demo failed above, a failure here replaces that message, and
    // within the chain the first broken rule is the one reported.
    if (o.creative && o.autoplay)
        parser.Fail("--creative is worked with the mouse; it takes no --autoplay");
    else if (o.playLevels && !o.autoplay)
        parser.Fail("--play-levels is for the bot; it needs --autoplay");
    else if (!o.botSkill.empty() && !o.autoplay)
        parser.Fail("--bot-skill is for the bot; it needs --autoplay");
    else if (!o.screenshotPath.empty() && o.headless)
        parser.Fail("--screenshot needs a window; it cannot be used with --headless");
    else if (!o.screenshotPath.empty() && !o.frames)
        parser.Fail("--screenshot needs --frames, to know which frame is the last");
    // A run of levels shows the loop with its losses; one level checks the level itself.
    if (o.autoplay && o.botSkill.empty()) o.botSkill = o.playLevels ? "player" : "careful";
    return parser.result;
}

// Starts at 1 to skip the program name. The views point into argv, and the options keep their own
// string copies, so the result does not depend on args.
CommandLineResult CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args);
}

std::string CommandLine::Usage(std::string_view program) {
    std::string out = "Usage: " + std::string(program) + " [flags]\n\nFlags:\n";
    for (const Flag& flag : kFlags) {
        std::string left = "  " + std::string(flag.name);
        if (!flag.valueName.empty()) left += " " + std::string(flag.valueName);
        // Keeps at least two spaces before the help text and pads to column 24. "  --level N" is
        // 11 characters and is padded to 24; "  --remote-config FILE" is 22 and fills the column
        // exactly. A longer entry would push its own help text to the right.
        left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
        out += left + std::string(flag.help) + "\n";
    }
    out += "\nWith --autoplay each finished level prints: level: no=... shown=... state=... money=... "
           "balance=... offer=... stickmen=... seconds=...\n";
    out += "\nA run that ends prints one summary line last: run: state=... level=... stickmen=... money=... "
           "balance=... seconds=...\n";
    out += "\nExit codes: 0 the run ended normally, 1 the run failed (no display, no window, no screenshot), "
           "2 a bad command line or data folder, 3 the level could not be loaded from its file.\n";
    return out;
}

} // namespace sf
