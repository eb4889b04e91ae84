#pragma once

#include <cctype>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TypeName.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/routines/Timing.hpp"
#include "game/utils/EnumerableExtension.hpp"
#include "game/utils/SceneType.hpp"

namespace Engine {
class TextLabel;
class UiImage;
}  // namespace Engine

namespace VeltranUtils::GeneralStatic {

// An enumeration these functions name or list gives, through argument-dependent look-up,
// ToMemberName(member) and EnumMembers(member): the members in declaration order (the argument
// only picks the type).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E member) {
    { ToMemberName(member) } -> std::convertible_to<std::string_view>;
    EnumMembers(member);
};

// General runtime functions. The scene switches load the next scene additively beside the current
// one with its activation held back, activate it and make it the active scene, unload the old
// scene and release what nothing references any more; around every switch the event manager's
// scene-switch clean-up runs. Scenes are addressed by the name of the enumeration member given.
// Long work runs as routines on the scheduler (Update segment); the functions that start one
// answer its handle. The pending load belongs to the current Runtime.
class GeneralRuntimeUtilities {
public:
    GeneralRuntimeUtilities() = delete;

    // The invoker named in every event-manager invocation made here.
    static constexpr const char* evmCaller = "Utilities Gen";

    static constexpr const char* LoadSceneWithoutSwitchingTag = "UtilitiesGen Load Scene Additive";
    static constexpr const char* PostLoadSceneAdditiveOptimizedTag = "UtilitiesGen Load Scene Addittive";
    static constexpr const char* LoadSceneAdditiveOptimizedTag = "UtilitiesGen Load Scene Addittive Overload";

    // Seconds the two-step switch keeps both scenes before it unloads the old one, and the pause
    // before the release of unused assets in both switches.
    static constexpr float PostLoadSettleTime = 1.0f;
    static constexpr float ReleaseDelay = 0.2f;
    // The shares of the progress bar: while loading, over the minimum time, over the extra time.
    static constexpr float LoadingShare = 0.8f;
    static constexpr float MinimumTimeShare = 0.05f;
    static constexpr float ExtraTimeShare = 0.15f;

    // The pending additive load prepared by LoadSceneWithoutSwitching, held at 0.9; empty when
    // none is pending (before it reaches 0.9, and from the moment a completion takes it).
    static std::shared_ptr<Engine::AsyncOperation> asyncOperationPostLoad();
    // The load of the latest preparation from its request on, before it reaches 0.9 too; empty
    // once its switch is complete or it has been replaced.
    static std::shared_ptr<Engine::AsyncOperation> preparedLoad();

    // Two-step switch, first step: loads the scene in the background, activation held back, and
    // remembers the load once it has reached 0.9. Only one pending load is remembered: a second
    // preparation replaces the first, whose held load is dropped (a load held for good would
    // hold every later load and unload behind it).
    template <class E>
    requires std::is_enum_v<E>
    static Engine::CoroutineHandle LoadSceneWithoutSwitching(E _sceneName) {
        return LoadSceneWithoutSwitching(std::string(ToMemberName(_sceneName)));
    }

    // Two-step switch, second step: with a prepared load, runs the event manager's clean-up, lets
    // the load activate and makes its scene the active one, waits PostLoadSettleTime, unloads the
    // old scene, waits ReleaseDelay, releases unused assets and announces SceneVisible. Without a
    // prepared load it writes an error and changes nothing (the old scene keeps its listeners).
    static Engine::CoroutineHandle PostLoadSceneAdditiveOptimized(SceneType _sceneName);

    // One-step switch with a progress bar: runs the clean-up, loads the scene additively (0.8 of
    // the bar from the image's fill at the start), keeps the switch on screen for _minTotalTime
    // seconds (0.05), activates the scene and makes it active, waits _extraWaitTime seconds
    // (0.15), unloads the old scene and releases unused assets. _imageToFIll may be null: the same
    // waits, no fill written. Does not announce SceneVisible.
    template <class E>
    requires std::is_enum_v<E>
    static Engine::CoroutineHandle LoadSceneAdditiveOptimized(E _sceneName, Engine::UiImage* _imageToFIll,
                                                              float _minTotalTime, float _extraWaitTime) {
        return LoadSceneAdditiveOptimized(std::string(ToMemberName(_sceneName)), _imageToFIll, _minTotalTime,
                                          _extraWaitTime);
    }

    // Calls _method once after _seconds seconds of the Update segment's time.
    static void CallMethod(float _seconds, std::function<void()> _method);
    // The same with one argument, kept from the call.
    template <class T>
    static void CallMethod(float _seconds, std::function<void(T)> _method, T _parameterValue) {
        Engine::Timing::CallDelayed(
            _seconds, [method = std::move(_method), value = std::move(_parameterValue)] { method(value); });
    }

    template <NamedEnum T>
    static std::vector<T> GetEnumValues() {
        const auto members = EnumMembers(T{});
        return std::vector<T>(std::begin(members), std::end(members));
    }

    // The member of T whose name is the text of _value (a member of any enumeration, a string or
    // a number); T's default value, with an error, when T is no enumeration or has no such member.
    template <class T, class V>
    static T EnumConverterVariant(const V& _value) {
        const std::string typeName = Engine::FullTypeName(typeid(T));
        if constexpr (!NamedEnum<T>) {
            Engine::Log::Error(typeName + " is not an Enum!\n");
            return T{};
        } else {
            const std::string text = TextOf(_value);
            for (const T member : GetEnumValues<T>()) {
                if (std::string_view(ToMemberName(member)) == text) {
                    Engine::Log::Info("Return " + typeName + "." + text + "\n");
                    return member;
                }
            }
            std::string message = "'";
            message.append(typeName).append("' not contains '").append(text).append("'!\n");
            Engine::Log::Error(message);
            return T{};
        }
    }

    // The member's name with a blank before every character after the first that is its own
    // upper case (capitals, digits, other case-less characters): GamePlay gives "Game Play".
    template <class E>
    static std::string GetStringFromEnum(E _nameIdentifier) {
        return SpacedName(ToMemberName(_nameIdentifier));
    }
    static std::string SpacedName(std::string_view name);

    // The text before the first _charToFound; all of it when the character does not occur.
    static std::string GetStringFromStartToChar(std::string_view _completeString, char _charToFound);
    // The text strictly between the first _firstChar and the next _secondChar after it (from the
    // start when _firstChar does not occur); empty when no _secondChar follows.
    static std::string GetStringFromFirstCharToSecond(std::string_view _completeString, char _firstChar,
                                                      char _secondChar);

    template <class T>
    static std::vector<T> FillList(std::span<const T> _objects) {
        return std::vector<T>(_objects.begin(), _objects.end());
    }
    template <class T>
    static std::vector<T> FillArray(std::span<const T> _objects) {
        return std::vector<T>(_objects.begin(), _objects.end());
    }

    // Exchanges two elements in place; an index outside the list throws
    // ArgumentOutOfRangeException and leaves it unchanged.
    template <class List>
    static List& Swap(List& _list, int _firstIndex, int _secondIndex) {
        Enumerable::EnumerableExtension::SwapElement(_list, _firstIndex, _secondIndex);
        return _list;
    }

    // A new list with the same elements in random order; the input stays as it was. Each element
    // in turn takes a position drawn uniformly from the positions still free. The positions are
    // counted in full-size integers, so a list of any length is shuffled (not only up to 256).
    template <class T, class Generator>
    static std::vector<T> Shuffle(const std::vector<T>& _listToShuffle, Generator& generator) {
        std::vector<std::optional<T>> placed(_listToShuffle.size());
        std::vector<std::size_t> free(_listToShuffle.size());
        for (std::size_t i = 0; i < free.size(); ++i) {
            free[i] = i;
        }
        for (const T& element : _listToShuffle) {
            std::uniform_int_distribution<std::size_t> draw(0, free.size() - 1);
            const auto chosen = free.begin() + static_cast<std::ptrdiff_t>(draw(generator));
            placed[*chosen] = element;
            free.erase(chosen);
        }
        std::vector<T> result;
        result.reserve(placed.size());
        for (std::optional<T>& element : placed) {
            result.push_back(std::move(*element));
        }
        return result;
    }
    // The same with a generator seeded from the operating system's secure generator.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& _listToShuffle) {
        std::mt19937 generator(FreshSeed());
        return Shuffle(_listToShuffle, generator);
    }

    // Appends _text to the label's current text one character (code point) at a time, each after
    // _speedFromCharAndOther seconds. With _canSkip a new press of the primary pointer shows the
    // whole text at once (replacing the label's text) and the routine ends once it is released; a
    // press already down when the routine starts counts only after it has been released. Ends
    // early if the label is destroyed.
    static Engine::CoroutineHandle WriteTextInTypewriterStyle(Engine::TextLabel& _textComponent,
                                                              std::string _text, float _speedFromCharAndOther,
                                                              bool _canSkip);

private:
    static Engine::CoroutineHandle LoadSceneWithoutSwitching(std::string sceneName);
    static Engine::CoroutineHandle LoadSceneAdditiveOptimized(std::string sceneName,
                                                              Engine::UiImage* imageToFill,
                                                              float minTotalTime, float extraWaitTime);

    template <class V>
    static std::string TextOf(const V& value) {
        if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_enum_v<V>) {
            return std::string(ToMemberName(value));
        } else {
            return fmt::format("{}", value);
        }
    }

    static std::uint32_t FreshSeed();
};

}  // namespace VeltranUtils::GeneralStatic
