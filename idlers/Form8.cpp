#include "idlers/Form8.h"

#include "app/Pictures.h"
#include "app/Program.h"

namespace gi::idlers {

Form8::Form8(app::Program& program) : Form(program.Forms(), "Form8", {4500, 4500}, app::kRecorderPicture), program_(program) {}

}  // namespace gi::idlers
