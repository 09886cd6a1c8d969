#pragma once

#include <vector>

class SampleKit;

// One photograph of an element sample: which element, which of its
// photographs, and how the studio is set up for it.
struct PictureRecipe {
    int number;
    int index;             // 0 for the first photograph, 1 for the second
    bool thumbnail;        // the element's thumbnail is a reduction of this photograph
    void (*compose)(SampleKit& kit);
};

// @return every photograph the generator takes, in element order.
const std::vector<PictureRecipe>& catalog();
