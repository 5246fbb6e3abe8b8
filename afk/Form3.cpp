#include "afk/Form3.h"

#include "app/Pictures.h"
#include "app/Program.h"

namespace gi::afk {

Form3::Form3(app::Program& program) : Form(program.Forms(), "Form3", {4500, 4800}, app::kAfkPicture), program_(program) {}

}  // namespace gi::afk
