#pragma once

namespace Engine {

// The four bone influences of a skinned vertex: which bones (indices into the skin's bones and
// bind poses) and how much each one counts; the weights of a vertex usually sum to 1.
struct BoneWeight {
    int boneIndex0 = 0;
    int boneIndex1 = 0;
    int boneIndex2 = 0;
    int boneIndex3 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float weight3 = 0.0f;
};

}  // namespace Engine
