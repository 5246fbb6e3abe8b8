#include "idlers/Form7.h"

#include "app/Pictures.h"
#include "app/Program.h"

namespace gi::idlers {

Form7::Form7(app::Program& program) : Form(program.Forms(), "Form7", {3600, 3900}, app::kRequestPicture), program_(program) {}

}  // namespace gi::idlers
