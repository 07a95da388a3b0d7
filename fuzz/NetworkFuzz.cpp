// The toolkit's neural-network files: read, run once and written back; what reads must
// read back the same. A refused file is a NeuralNetworkError.
#include "kestrix/features/NeuralNetwork.h"

#include "FuzzAssets.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeAssets("network", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Write("net.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        Kestrix::NeuralNetwork net(fuzz::Root() / "net.txt");
        std::vector<float> inputs(static_cast<size_t>(net.layers.front()), 0.5f);
        if (net.activate) (void)net.FeedForward(inputs);  // without one it throws, by design
        net.Save(fuzz::Root() / "again.txt");
        Kestrix::NeuralNetwork again(fuzz::Root() / "again.txt");
        if (again.layers != net.layers) std::abort();
    } catch (const Kestrix::NeuralNetworkError&) {
    }
    return 0;
}
