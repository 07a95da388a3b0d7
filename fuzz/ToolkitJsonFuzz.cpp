// The toolkit's stored texts: JSON objects, arrays of any shape, dates and scrambled
// saves. The first byte picks the reader; each may refuse only with the toolkit's errors.
#include "engine/prefs/Prefs.h"
#include "kestrix/features/ArrayWrapper.h"
#include "kestrix/features/InvariantText.h"
#include "kestrix/features/Jsoner.h"
#include "kestrix/features/Scrambler.h"
#include "kestrix/game/GamePrefs.h"

#include "FuzzAssets.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Floating fields only: the JSON library's own cast of a huge float into an integer field
// is beyond the toolkit's reach (noted in docs/fuzzing.md).
struct Record {
    std::string name;
    double level = 0;
    std::vector<float> scores;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Record, name, level, scores)
};

template <typename T>
void Touch(const Kestrix::MultiArray<T>& array) {
    // The last element by index, as a caller reaches it.
    if (array.Rank() == 2 && array.Size() > 0) (void)array.At(array.GetLength(0) - 1, array.GetLength(1) - 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeAssets("toolkit_json", false);
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::Prefs::Current().SetString("fuzz", text);
    try {
        switch (data[0] % 6) {
            case 0:
                (void)Kestrix::Jsoner::FromJson<Record>(text);
                break;
            case 1: {
                Record r;
                (void)Kestrix::Jsoner::LoadData(r, "fuzz", true);
                break;
            }
            case 2:
                Touch(Kestrix::GamePrefs::GetArray("fuzz", Kestrix::MultiArray<int>{}));
                break;
            case 3:
                Touch(Kestrix::GamePrefs::GetArray("fuzz", Kestrix::MultiArray<std::vector<std::string>>{}));
                break;
            case 4:
                (void)Kestrix::GamePrefs::GetObject("fuzz", Kestrix::DateTime{});
                break;
            default: {
                std::string plain = Kestrix::Scrambler::Unscramble(text, 7);
                if (Kestrix::Scrambler::Unscramble(Kestrix::Scrambler::Scramble(plain, 7), 7) != plain)
                    std::abort();
                break;
            }
        }
    } catch (const Kestrix::JsonShapeError&) {
    } catch (const Kestrix::ScrambleError&) {
    } catch (const Kestrix::ConversionError&) {
    }
    return 0;
}
