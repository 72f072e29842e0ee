/*
 * Names the component classes as template arguments of a single RegisterClasses call. A class
 * added to the library needs its header included here and its name put in that list.
 */
#include "platform/vcl/standard_classes.h"

#include "platform/vcl/bevel.h"
#include "platform/vcl/button.h"
#include "platform/vcl/check_box.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/group_box.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/menu_item.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/progress_bar.h"
#include "platform/vcl/radio_button.h"
#include "platform/vcl/scroll_box.h"
#include "platform/vcl/shape.h"
#include "platform/vcl/speed_button.h"
#include "platform/vcl/tab_sheet.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/track_bar.h"

namespace vcl {

void RegisterStandardClasses() {
    // Leaving a class out causes no error at this point; this call simply does not register it.
    RegisterClasses<TBevel, TButton, TCheckBox, TComboBox, TEdit, TForm, TGroupBox, TImage, TLabel, TMenuItem,
                    TPageControl, TPanel, TProgressBar, TRadioButton, TScrollBox, TShape, TSpeedButton,
                    TTabSheet, TTimer, TTrackBar>();
}

} // namespace vcl
