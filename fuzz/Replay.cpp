// Runs a fuzz target's body on saved inputs, without libFuzzer: every file of each folder named on the command line
// (and each file named directly), in name order. A failing input shows as a crash or a sanitizer report, as in the
// fuzzer itself. A folder that does not exist holds nothing yet; the program fails when it finds no input at all.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_data, size_t a_size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* a_argc, char*** a_argv);

int main(int a_argc, char** a_argv)
{
    namespace fs = std::filesystem;
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&a_argc, &a_argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < a_argc; ++i)
    {
        const fs::path path = a_argv[i];
        if (fs::is_directory(path))
        {
            for (const auto& entry : fs::directory_iterator(path))
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                    inputs.push_back(entry.path());
        }
        else if (fs::is_regular_file(path))
            inputs.push_back(path);
    }
    if (inputs.empty())
    {
        std::fprintf(stderr, "no input to replay\n");
        return 1;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs)
    {
        std::ifstream file(input, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        std::fprintf(stderr, "%s (%zu bytes)\n", input.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "%zu inputs replayed\n", inputs.size());
    return 0;
}
