// The six customer looks: body, eyes open, eyes closed, angry, smiling.
#include <string>

#include "content/level/parts.h"
#include "level/gameplay.h"

namespace ovr::levelcontent {

void SetLooks(Gameplay& gameplay) {
  std::vector<std::string>* looks[6] = {&gameplay.characterOne,  &gameplay.characterTwo,  &gameplay.characterThree,
                                        &gameplay.characterFour, &gameplay.characterFive, &gameplay.characterSix};
  for (int k = 0; k < 6; ++k) {
    const std::string c = "char" + std::to_string(k + 1);
    *looks[k] = {c + "_body", c + "_face_open", c + "_face_closed", c + "_face_angry", c + "_face_smile"};
  }
}

}  // namespace ovr::levelcontent
