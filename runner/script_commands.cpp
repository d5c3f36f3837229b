/*
 * Checks and carries out script commands, both through the rows of kCommands. checkScriptArgs
 * tests a line's argument count and then its values, reading only the text; applyScriptLine later
 * finds the same row and acts on the engine. The apply functions index and convert arguments
 * without testing them again, so each rests on the check in its own row. A class or object that
 * turns out not to exist when the command runs is logged, and the script goes on.
 */
#include "runner/script_commands.h"

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/json_inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/prefs.h"
#include "platform/core/script_hooks.h"
#include "platform/core/ui.h"
#include "platform/core/utf8.h"
#include "runner/state_dump.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace qt::runner {
namespace {

using Args = std::vector<std::string>;
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

// ---------------------------------------------------------------- value checks

// Script integers are 32-bit: anything past that range is a bad script, never silently cut.
bool isInt(const std::string& s) {
    std::int32_t v;
    // from_chars leaves p at the first character it did not use, so "12x" stops at the x and
    // fails, and "2147483648" fails through ec. An empty string or a leading '+' fails too.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

bool isNumber(const std::string& s) {
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    // For an empty string strtod leaves end at the start, which is also the end, so emptiness
    // needs its own test.
    return !s.empty() && end == s.c_str() + s.size();
}

bool isQualified(const std::string& s) {
    const auto dot = s.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < s.size();
}

// Keep in step with phaseFrom, which turns a word it does not know into Cancelled.
bool isPhase(const std::string& s) {
    return s == "began" || s == "moved" || s == "stationary" || s == "ended" || s == "cancelled";
}

// For rows where the count says enough: checkScriptArgs calls check without a null test, so a row
// cannot leave it out.
std::string anyValues(const Args&) {
    return "";
}

std::string checkTouch(const Args& a) {
    if (!isInt(a[0])) return "touch id must be an integer";
    if (!isPhase(a[1])) return "unknown touch phase " + shown(a[1]);
    if (!isNumber(a[2]) || !isNumber(a[3])) return "touch position must be numbers";
    return "";
}

std::string checkDrag(const Args& a) {
    // The order matters: atol runs only on text isInt has accepted. A count of 0 must not pass,
    // because ScriptPlayer::advanceDrags divides by it.
    if (!isInt(a[0]) || !isInt(a[5]) || std::atol(a[5].c_str()) < 1)
        return "drag id and frame count must be integers (count >= 1)";
    for (int i = 1; i <= 4; ++i)
        if (!isNumber(a[size_t(i)])) return "drag positions must be numbers";
    return "";
}

std::string checkCall(const Args& a) {
    if (!isQualified(a[0])) return "call needs CLASS.OPERATION";
    if (a.size() == 2 && !isInt(a[1])) return "call argument must be an integer";
    return "";
}

// The value goes unchecked here, since whether it fits depends on the field; applySet logs one
// that setField refuses.
std::string checkSet(const Args& a) {
    return isQualified(a[0]) ? "" : "set needs CLASS.FIELD";
}

std::string checkAim(const Args& a) {
    return isNumber(a[0]) && isNumber(a[1]) ? "" : "aim takes YAW PITCH in degrees";
}

std::string checkSetPref(const Args& a) {
    // Keys become JSON object keys in stateDump, and nlohmann's dump() throws on text that is not
    // UTF-8.
    if (!isValidUtf8(a[0])) return "preference keys must be UTF-8 text";
    long v;
    auto [p, ec] = std::from_chars(a[1].data(), a[1].data() + a[1].size(), v);
    // Where long has 64 bits, 3000000000 parses without error and only the explicit range refuses
    // it; the cast in applySetPref then keeps the value.
    if (ec != std::errc() || p != a[1].data() + a[1].size() || v < INT32_MIN || v > INT32_MAX)
        return "set-pref value must be a 32-bit integer";
    return "";
}

std::string checkDelPref(const Args& a) {
    return isValidUtf8(a[0]) ? "" : "preference keys must be UTF-8 text";
}

std::string checkNet(const Args& a) {
    return a[0] == "online" || a[0] == "offline" ? "" : "net takes online or offline";
}

std::string checkAd(const Args& a) {
    return a[0] == "ready" || a[0] == "fail" || a[0] == "none" ? "" : "ad takes ready, fail or none";
}

std::string checkDump(const Args& a) {
    // Size 4 is a bare "obj:" with no name. No selectors at all is fine: the dump then has no
    // "objects" part.
    for (const auto& sel : a)
        if (sel.rfind("obj:", 0) != 0 || sel.size() == 4) return "dump selectors are obj:NAME";
    return "";
}

// ---------------------------------------------------------------- what each command does

TouchPhase phaseFrom(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "stationary") return TouchPhase::Stationary;
    if (s == "ended") return TouchPhase::Ended;
    return TouchPhase::Cancelled;
}

float num(const std::string& s) {
    return std::strtof(s.c_str(), nullptr);
}

void applyKey(ScriptContext& c, const ScriptLine& l) {
    c.engine.input.pressKey(l.args[0]);
    // The player releases these at the start of its next applyFrame, ahead of that frame's own
    // lines.
    c.releaseKeys.push_back(l.args[0]);
}

void applyTouch(ScriptContext& c, const ScriptLine& l) {
    const Args& a = l.args;
    c.engine.input.feedTouch(std::atoi(a[0].c_str()), phaseFrom(a[1]), {num(a[2]), num(a[3])});
}

void applyDrag(ScriptContext& c, const ScriptLine& l) {
    const Args& a = l.args;
    const ScriptDrag d{std::atoi(a[0].c_str()), num(a[1]), num(a[2]), num(a[3]), num(a[4]),
                       std::atoi(a[5].c_str()), 0};
    // The touch begins at once and step stays 0, since ScriptPlayer::applyFrame advances drags
    // before it applies lines. With 4 frames, a drag from frame 10 sends Began at 10, Moved at 11
    // to 13 and Ended at 14.
    c.engine.input.feedTouch(d.id, TouchPhase::Began, {d.x0, d.y0});
    c.drags.push_back(d);
}

void applyClick(ScriptContext& c, const ScriptLine& l) {
    Object* o = findNamed(c.engine, l.args[0]);
    if (!o)
        c.engine.log.info(c.where + "click " + l.args[0] + ": no such object");
    else
        c.engine.ui().queueTap(*o);
}

// The object a `call` or `set` reaches, with the member named after the dot; logged when none.
Component* memberTarget(ScriptContext& c, const ScriptLine& l, std::string& cls, std::string& member) {
    const std::string& qualified = l.args[0];
    // The same first dot that isQualified tested, so "A.b.c" gives class A and member "b.c".
    const auto dot = qualified.find('.');
    cls = qualified.substr(0, dot);
    member = qualified.substr(dot + 1);
    Component* target = findTarget(c.engine, cls);
    if (!target) c.engine.log.error(c.where + l.command + " " + qualified + ": no live " + cls);
    return target;
}

void applyCall(ScriptContext& c, const ScriptLine& l) {
    std::string cls, member;
    Component* target = memberTarget(c, l, cls, member);
    if (!target) return;
    const int arg = l.args.size() > 1 ? std::atoi(l.args[1].c_str()) : 0;
    // The null pointer tells a call without an argument from one that passes 0.
    if (!invokeOperation(*target, member, l.args.size() > 1 ? &arg : nullptr))
        c.engine.log.error(c.where + cls + " has no operation " + member);
}

void applySet(ScriptContext& c, const ScriptLine& l) {
    std::string cls, member;
    Component* target = memberTarget(c, l, cls, member);
    if (!target) return;
    const SetFieldResult r = setField(*target, member, l.args[1]);
    if (r == SetFieldResult::NoSuchField) c.engine.log.error(c.where + cls + " has no field " + member);
    if (r == SetFieldResult::BadValue)
        c.engine.log.error(c.where + "bad value '" + shown(l.args[1]) + "' for " + l.args[0]);
}

void applyPauseApp(ScriptContext& c, const ScriptLine&) {
    c.engine.notifyApplicationPause(true);
    c.engine.notifyApplicationFocus(false);
}

void applyResumeApp(ScriptContext& c, const ScriptLine&) {
    c.engine.notifyApplicationFocus(true);
    c.engine.notifyApplicationPause(false);
}

void applySetPref(ScriptContext& c, const ScriptLine& l) {
    c.engine.prefs.set(l.args[0], std::int32_t(std::atol(l.args[1].c_str())));
}

void applyDelPref(ScriptContext& c, const ScriptLine& l) {
    c.engine.prefs.remove(l.args[0]);
}

void applyDump(ScriptContext& c, const ScriptLine& l) {
    const std::string text = stateDump(c.engine, l.args).dump() + "\n";
    std::fputs(text.c_str(), c.dumpOut);
    // Hands the line on at once, so it is not left in the stdio buffer if the process dies later
    // in the run.
    std::fflush(c.dumpOut);
}

void applyQuit(ScriptContext& c, const ScriptLine&) {
    c.engine.quit();
}

// aim, aim-at, net, ad, ad-close: their subject (the look controller, the network and ad
// stand-ins) handles them when it is in this run.
void applyHook(ScriptContext& c, const ScriptLine& l) {
    if (!c.engine.scriptHooks.run(l.command, l.args))
        c.engine.log.info(c.where + l.command + " ignored: nothing in this scene handles it");
}

// Each row reads: name, least and most arguments, message for a wrong count, whether the rest of
// the line is the value, check, apply. Names must differ, as the search takes the first match.
constexpr ScriptCommand kCommands[] = {
    {"key", 1, 1, nullptr, false, anyValues, applyKey},
    {"touch", 4, 4, nullptr, false, checkTouch, applyTouch},
    {"drag", 6, 6, nullptr, false, checkDrag, applyDrag},
    {"click", 1, 1, nullptr, false, anyValues, applyClick},
    {"call", 1, 2, nullptr, false, checkCall, applyCall},
    {"set", 2, 2, "set takes CLASS.FIELD VALUE", true, checkSet, applySet},
    {"pause-app", 0, 0, nullptr, false, anyValues, applyPauseApp},
    {"resume-app", 0, 0, nullptr, false, anyValues, applyResumeApp},
    {"aim", 2, 2, nullptr, false, checkAim, applyHook},
    {"aim-at", 1, 1, nullptr, false, anyValues, applyHook},
    {"set-pref", 2, 2, nullptr, false, checkSetPref, applySetPref},
    {"del-pref", 1, 1, nullptr, false, checkDelPref, applyDelPref},
    {"net", 1, 1, nullptr, false, checkNet, applyHook},
    {"ad", 1, 1, nullptr, false, checkAd, applyHook},
    {"ad-close", 0, 0, nullptr, false, anyValues, applyHook},
    {"dump", 0, kAny, nullptr, false, checkDump, applyDump},
    {"quit", 0, 0, nullptr, false, anyValues, applyQuit},
};

} // namespace

const ScriptCommand* findScriptCommand(std::string_view name) {
    for (const ScriptCommand& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

std::string checkScriptArgs(const ScriptCommand& command, const std::vector<std::string>& args) {
    // The count comes first because the checks index args directly: checkTouch reads a[3] without
    // looking at the size.
    if (args.size() < command.minArgs || args.size() > command.maxArgs) {
        if (command.usage) return command.usage;
        const std::string lo = std::to_string(command.minArgs), hi = std::to_string(command.maxArgs);
        // For example, "call" with three arguments gives "call takes 1 to 2 arguments", and "key"
        // with none gives "key takes 1 arguments".
        return std::string(command.name) + " takes " + (lo == hi ? lo : lo + " to " + hi) + " arguments";
    }
    return command.check(args);
}

// Checks nothing again, so a line built in code rather than parsed must already meet its row's
// count and value rules.
void applyScriptLine(ScriptContext& context, const ScriptLine& line) {
    if (const ScriptCommand* command = findScriptCommand(line.command))
        command->apply(context, line);
    else
        applyHook(context, line);
}

} // namespace qt::runner
