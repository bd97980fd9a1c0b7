/*
 * Turns one parsed sound recipe, a map of engine Values, into a SoundRecipe. ReadRecipe checks the
 * top-level keys, then passes each entry of "layers" to ReadLayer, which fills a
 * default-constructed SoundLayer from the keys that are present. Each map has its key names
 * checked before its fields are read, so a misspelt key is reported instead of silently leaving a
 * default. Faults go through Value::Fail, and the code relies on that call not returning.
 */
#include "RecipeReader.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>

namespace packer
{

using engine::Value;

namespace
{

// Only the names are checked: an allowed key that is absent passes. Fail is called on the entry's
// value, not on the map.
void AllowOnly(const Value& a_map, std::initializer_list<std::string_view> a_keys)
{
    for (const auto& [key, value] : a_map.AsMap())
        if (std::find(a_keys.begin(), a_keys.end(), key) == a_keys.end())
            value.Fail("unknown recipe key \"" + key + "\"");
}

// An absent key leaves a_field as it was, so the defaults come from the recipe structs.
void ReadFloat(const Value& a_map, std::string_view a_key, float& a_field)
{
    if (const Value* value = a_map.Find(a_key))
        a_field = static_cast<float>(value->AsNumber());
}

EWaveform ReadWaveform(const Value& a_value)
{
    static constexpr std::array<std::pair<std::string_view, EWaveform>, 5> NAMES = {{{"Sine", EWaveform::Sine},
                                                                                     {"Square", EWaveform::Square},
                                                                                     {"Triangle", EWaveform::Triangle},
                                                                                     {"Saw", EWaveform::Saw},
                                                                                     {"Noise", EWaveform::Noise}}};
    // The match is exact, so "sine" fails where "Sine" is accepted.
    for (const auto& [name, waveform] : NAMES)
        if (a_value.AsString() == name)
            return waveform;
    a_value.Fail("unknown waveform \"" + a_value.AsString() + "\" (Sine, Square, Triangle, Saw or Noise)");
}

SoundLayer ReadLayer(const Value& a_data)
{
    AllowOnly(a_data, {"waveform", "start", "duration", "startFrequency", "endFrequency", "frequency", "volume",
                       "envelope", "lowPassCutoff", "vibrato", "seed"});
    SoundLayer layer;
    if (const Value* waveform = a_data.Find("waveform"))
        layer.waveform = ReadWaveform(*waveform);
    ReadFloat(a_data, "start", layer.start);
    ReadFloat(a_data, "duration", layer.duration);
    // "frequency" is the short form of a layer that does not glide.
    if (const Value* frequency = a_data.Find("frequency"))
        layer.startFrequency = layer.endFrequency = static_cast<float>(frequency->AsNumber());
    // Read after "frequency" so that either end can override it: frequency 440 with endFrequency
    // 220 glides from 440 to 220.
    ReadFloat(a_data, "startFrequency", layer.startFrequency);
    ReadFloat(a_data, "endFrequency", layer.endFrequency);
    ReadFloat(a_data, "volume", layer.volume);
    if (const Value* envelope = a_data.Find("envelope"))
    {
        AllowOnly(*envelope, {"attack", "decay", "sustain", "release"});
        ReadFloat(*envelope, "attack", layer.envelope.attack);
        ReadFloat(*envelope, "decay", layer.envelope.decay);
        ReadFloat(*envelope, "sustain", layer.envelope.sustain);
        ReadFloat(*envelope, "release", layer.envelope.release);
    }
    if (const Value* cutoff = a_data.Find("lowPassCutoff"))
        layer.lowPassCutoff = static_cast<float>(cutoff->AsNumber());
    if (const Value* vibrato = a_data.Find("vibrato"))
    {
        AllowOnly(*vibrato, {"rate", "depth"});
        // An empty "vibrato" map still sets a vibrato, with the defaults of SoundVibrato.
        SoundVibrato wobble;
        ReadFloat(*vibrato, "rate", wobble.rate);
        ReadFloat(*vibrato, "depth", wobble.depth);
        layer.vibrato = wobble;
    }
    if (const Value* seed = a_data.Find("seed"))
    {
        const double number = seed->AsNumber();
        // The range test comes first because casting an out-of-range double to uint32_t is
        // undefined; its negated form also rejects NaN. The cast then finds fractions: 1.5 becomes
        // 1, which differs, so it fails.
        if (!(number >= 0 && number <= std::numeric_limits<uint32_t>::max()) ||
            number != static_cast<double>(static_cast<uint32_t>(number)))
            seed->Fail("a seed is a whole number from 0 to 4294967295");
        layer.seed = static_cast<uint32_t>(number);
    }
    return layer;
}

} // namespace

SoundRecipe ReadRecipe(const Value& a_recipe)
{
    AllowOnly(a_recipe, {"volume", "layers"});
    SoundRecipe recipe;
    ReadFloat(a_recipe, "volume", recipe.volume);
    const Value* layers = a_recipe.Find("layers");
    // Only a missing list fails here; an empty one gives a recipe without layers.
    if (!layers)
        a_recipe.Fail("a sound needs \"layers\"");
    for (const Value& layer : layers->AsList())
        recipe.layers.push_back(ReadLayer(layer));
    return recipe;
}

} // namespace packer
