/*
 * Holds the captions of all languages in one constant table and puts them on labels. The caption
 * components call ShowLocalizedCaption, which asks DisplayedCaptionText for the text; that one
 * reads the table through StoredCaptionText and turns the characters round for languages marked as
 * reversed. A language without a row gets the English fallback. The tables never change, so the
 * only state is the string that each component passes in to remember its choice.
 */
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationTexts.h"

#include <array>

#include "Assets/Scripts/ScriptsGlobal/ReverseText.h"
#include "Engine/UI/Text.h"

namespace qarvel {

namespace {

// One language's texts. They are written in normal reading order even where reversed is set, as
// for Arabic and Hebrew; the turning round happens only on display. Give every row the full number
// of texts: a shorter list still compiles, but leaves null pointers at its end, and
// StoredCaptionText would build a string view from one of them. A new caption therefore needs a
// text at the same place in each row and in kFallback.
struct CaptionRow {
    qe::Language language;
    bool reversed;
    std::array<const char*, kLocalizedCaptionCount> texts;
    const char* turnSideways;  // the browser page's hint while the phone is held upright
};

// Columns in the order of LocalizedCaption.
constexpr CaptionRow kRows[] = {
    {qe::Language::Afrikaans,
     false,
     {"Ouderdom", "Gradeer ons", "Deel", "Deel met vriende", "Qarvel\nSpeletjies", "Pakket 1 voltooi",
      "Pakket 2 voltooi", "Flitslig", "Wiskunde"},
     "Draai jou foon sywaarts"},
    {qe::Language::Arabic,
     true,
     {"عمر", "قيمنا", "يشارك", "شارك مع الاصدقاء", "ألعاب", "اكتملت الحزمة 1", "اكتملت الحزمة 2",
      "مصباح يدوي", "الرياضيات"},
     "أدر هاتفك أفقيًا"},
    {qe::Language::Basque,
     false,
     {"Adina", "Baloratu gaitzazu", "Partekatu", "Partekatu lagunekin", "Qarvel\nJokoak",
      "1. paketea osatu da", "2. paketea osatu da", "Linterna", "Matematika"},
     "Biratu telefonoa horizontalki"},
    {qe::Language::Belarusian,
     false,
     {"Узрост", "Ацаніце нас", "Падзяліцеся", "Падзяліцеся з сябрамі", "Qarvel\nГульні", "Пакет 1 завершаны",
      "Пакет 2 завершаны", "Ліхтарык", "Матэматыка"},
     "Павярніце тэлефон гарызантальна"},
    {qe::Language::Bulgarian,
     false,
     {"Възраст", "Оцени ни", "Дял", "Сподели с приятели", "Qarvel\nИгри", "Пакет 1 завършен",
      "Пакет 2 завършен", "Фенерче", "Математика"},
     "Завъртете телефона хоризонтално"},
    {qe::Language::Catalan,
     false,
     {"Edat", "Puntua'ns", "Compartir", "Comparteix amb amics", "Qarvel\nJocs", "Paquet 1 completa",
      "Paquet 2 completa", "Llanterna", "Matemàtiques"},
     "Gira el telèfon en horitzontal"},
    {qe::Language::Chinese,
     false,
     {"年龄", "评价我们", "分享", "和朋友分享", "Qarvel\n游戏类", "套餐1已完成", "套餐2已完成", "手电筒",
      "数学"},
     "请将手机横过来"},
    {qe::Language::Czech,
     false,
     {"Stáří", "Ohodnoťte nás", "Podíl", "Sdílet s přáteli", "Qarvel\nHry", "Balíček 1 dokončen",
      "Balíček 2 dokončen", "Svítilna", "Matematika"},
     "Otočte telefon na šířku"},
    {qe::Language::Danish,
     false,
     {"Alder", "Bedøm os", "Del", "Del med venner", "Qarvel\nSpils", "Pakke 1 afsluttet", "Pakke 2 afsluttet",
      "Lommelygte", "Matematik"},
     "Vend telefonen på tværs"},
    {qe::Language::Dutch,
     false,
     {"Leeftijd", "Beoordeel ons", "Delen", "Delen met vrienden", "Qarvel\nGames", "Pakket 1 voltooid",
      "Pakket 2 voltooid", "Zaklamp", "Wiskunde"},
     "Draai je telefoon horizontaal"},
    {qe::Language::Estonian,
     false,
     {"Vanus", "Hinnake meid", "Jaga", "Jagage sõpradega", "Qarvel\nMängud", "Pakett 1 valmis",
      "Pakett 2 valmis", "Taskulamp", "Matemaatika"},
     "Pööra telefon külili"},
    {qe::Language::Finnish,
     false,
     {"Ikä", "Anna meille arvosana", "Jaa", "Jaa ystävien kanssa", "Qarvel\nPelit", "Paketti 1 valmis",
      "Paketti 2 valmis", "Taskulamppu", "Matematiikka"},
     "Käännä puhelin vaakasuuntaan"},
    {qe::Language::French,
     false,
     {"Âge", "Évaluez nous", "Partager", "Partager avec des amis", "Qarvel\nJeux", "Paquet 1 terminé",
      "Paquet 2 terminé", "Lampe de poche", "Mathématiques"},
     "Tournez votre téléphone à l'horizontale"},
    {qe::Language::German,
     false,
     {"Alter", "Bewerten Sie uns", "Teilen", "Mit Freunden teilen", "Qarvel\nSpiele", "Paket 1 abgeschlossen",
      "Paket 2 abgeschlossen", "Taschenlampe", "Mathematik"},
     "Drehen Sie Ihr Handy quer"},
    {qe::Language::Greek,
     false,
     {"Ηλικία", "Βαθμολογήστε μας", "Μερίδιο", "Μοιράσου με φίλους", "Qarvel\nΠαιχνίδια",
      "Το πακέτο 1 ολοκληρώθηκε", "Το πακέτο 2 ολοκληρώθηκε", "Φακός", "Μαθηματικά"},
     "Γυρίστε το τηλέφωνό σας οριζόντια"},
    {qe::Language::Hebrew,
     true,
     {"גיל", "דרג אותנו", "לַחֲלוֹק", "לשתף עם חברים", "משחקים", "חבילה 1 הושלמה", "חבילה 2 הושלמה", "פנס",
      "מָתֵימָטִיקָה"},
     "סובבו את הטלפון לרוחב"},
    {qe::Language::Hungarian,
     false,
     {"Kor", "Értékelj minket", "Ossza meg", "Oszd meg a barátaiddal", "Qarvel\nJátékok",
      "A 1. csomag elkészült", "A 2. csomag elkészült", "Zseblámpa", "Matematika"},
     "Fordítsd a telefont fekvő helyzetbe"},
    {qe::Language::Icelandic,
     false,
     {"Aldur", "Gefðu okkur einkunn", "Deildu", "Deila með vinum", "Qarvel\nLeikir", "Pakki 1 lokið",
      "Pakki 2 lokið", "Vasaljós", "Stærðfræði"},
     "Snúðu símanum á hlið"},
    {qe::Language::Indonesian,
     false,
     {"Usia", "Beri Nilai Kami", "Bagikan", "Bagikan dengan teman", "Qarvel\nGames", "Paket 1 selesai",
      "Paket 2 selesai", "Senter", "Matematika"},
     "Putar ponsel Anda ke posisi mendatar"},
    {qe::Language::Italian,
     false,
     {"Età", "Valutaci", "Condividere", "Condividere con gli amici", "Qarvel\nGiochi",
      "Pacchetto 1 completato", "Pacchetto 2 completato", "Torcia elettrica", "Matematica"},
     "Ruota il telefono in orizzontale"},
    {qe::Language::Japanese,
     false,
     {"年齢", "私たちを評価してください", "シェア", "友達と分け合う", "Qarvel\nGames",
      "パッケージ1が完了しました", "パッケージ2が完了しました", "懐中電灯", "数学"},
     "スマートフォンを横向きにしてください"},
    {qe::Language::Korean,
     false,
     {"나이", "평가", "공유", "친구들과 공유", "Qarvel\nGames", "패키지 1 완료", "패키지 2 완료", "플래시",
      "수학"},
     "휴대폰을 가로로 돌려 주세요"},
    {qe::Language::Latvian,
     false,
     {"Vecums", "Novērtē mūs", "Dalīties", "Dalīties ar draugiem", "Qarvel\nSpēles", "1. pakete ir pabeigta",
      "2. pakete ir pabeigta", "Lukturis", "Matemātika"},
     "Pagrieziet tālruni horizontāli"},
    {qe::Language::Lithuanian,
     false,
     {"Amžius", "Įvertinkite mus", "Dalintis", "Pasidalink su draugais", "Qarvel\nŽaidimai",
      "1 paketas baigtas", "2 paketas baigtas", "Žibintuvėlis", "Matematika"},
     "Pasukite telefoną horizontaliai"},
    {qe::Language::Norwegian,
     false,
     {"Alder", "Rangere oss", "Dele", "Del med venner", "Qarvel\nGames", "Pakke 1 fullført",
      "Pakke 2 fullført", "Lommelykt", "Matematikk"},
     "Snu telefonen sidelengs"},
    {qe::Language::Polish,
     false,
     {"Wiek", "Oceń nas", "Dzielić", "Podziel się z przyjaciółmi", "Qarvel\nGry", "Pakiet 1 zakończony",
      "Pakiet 2 zakończony", "Latarka", "Matematyka"},
     "Obróć telefon poziomo"},
    {qe::Language::Portuguese,
     false,
     {"Idade", "Nos avalie", "Compartilhar", "Compartilhe com amigos", "Qarvel\nJogos", "Pacote 1 concluído",
      "Pacote 2 concluído", "Lanterna", "Matemática"},
     "Gire o telefone para a horizontal"},
    {qe::Language::Romanian,
     false,
     {"Vârstă", "Ne evalua", "Acțiune", "Impartasiti cu prietenii", "Qarvel\nJocuri", "Pachetul 1 completat",
      "Pachetul 2 completat", "Lanternă", "Matematică"},
     "Rotiți telefonul în poziție orizontală"},
    {qe::Language::Russian,
     false,
     {"Возраст", "Оцените нас", "доля", "Поделиться с друзьями", "Qarvel\nИгры", "Пакет 1 завершен",
      "Пакет 2 завершен", "Фонарик", "Математика"},
     "Поверните телефон горизонтально"},
    {qe::Language::SerboCroatian,
     false,
     {"Dob", "Оцените нас", "Udio", "Podijeli sa prijateljima", "Qarvel\nIgre", "Paket 1 dovršen",
      "Paket 2 dovršen", "Svjetiljka", "Matematika"},
     "Okrenite telefon vodoravno"},
    {qe::Language::Slovak,
     false,
     {"Vek", "Ohodnoť nás", "Zdieľam", "Zdieľať s kamarátmi", "Qarvel\nHry", "Balík 1 je dokončený",
      "Balík 2 je dokončený", "Svietidlo", "Matematika"},
     "Otočte telefón na šírku"},
    {qe::Language::Slovenian,
     false,
     {"Starost", "Ocenite nas", "Deliti", "Deli s prijatelji", "Qarvel\nIgre", "Paket 1 izpolnjen",
      "Paket 2 izpolnjen", "Svetilka", "Matematika"},
     "Obrnite telefon vodoravno"},
    {qe::Language::Spanish,
     false,
     {"Edad", "Nos califica", "Cuota", "Compartir con amigas/amigos", "Qarvel\nJuegos",
      "Paquete 1 completado", "Paquete 2 completado", "Linterna", "Matemáticas"},
     "Gira el teléfono en horizontal"},
    {qe::Language::Swedish,
     false,
     {"Ålder", "Gradera oss", "Dela med sig", "Dela med vänner", "Qarvel\nGames", "Paket 1 slutfört",
      "Paket 2 slutfört", "Ficklampa", "Matematik"},
     "Vrid telefonen till liggande läge"},
    {qe::Language::Thai,
     false,
     {"อายุ", "ให้คะแนนเรา", "แบ่งปัน", "แบ่งปันกับเพื่อน", "Qarvel\nGames", "แพ็กเกจ 1 เสร็จสมบูรณ์",
      "แพ็กเกจ 2 เสร็จสมบูรณ์", "ไฟฉาย", "คณิตศาสตร์"},
     "กรุณาหมุนโทรศัพท์เป็นแนวนอน"},
    {qe::Language::Turkish,
     false,
     {"Yaş", "Bizi değerlendirin", "Paylaş", "Arkadaşlarınla paylaş", "Qarvel\nOyunlar", "Paket 1 tamamlandı",
      "Paket 2 tamamlandı", "El feneri", "Matematik"},
     "Telefonunuzu yan çevirin"},
    {qe::Language::Ukrainian,
     false,
     {"Вік", "Оцініть нас", "Поділитися", "Поділитися з друзями", "Qarvel\nІгри", "Пакет 1 завершено",
      "Пакет 2 завершено", "Ліхтарик", "Математика"},
     "Поверніть телефон горизонтально"},
    {qe::Language::Vietnamese,
     false,
     {"Tuổi tác", "Đánh giá chúng tôi", "Chia sẻ", "Chia sẻ với bạn bè", "Qarvel\nGames",
      "Gói 1 đã hoàn thành", "Gói 2 đã hoàn thành", "Đèn pin", "Toán học"},
     "Hãy xoay ngang điện thoại"},
    {qe::Language::ChineseSimplified,
     false,
     {"年龄", "评价我们", "分享", "和朋友分享", "Qarvel\n游戏类", "套餐1已完成", "套餐2已完成", "手电筒",
      "数学"},
     "请将手机横过来"},
    {qe::Language::ChineseTraditional,
     false,
     {"年齡", "評價我們", "分享", "和朋友分享", "Qarvel\n遊戲類", "套餐1已完成", "套餐2已完成", "手電筒",
      "數學"},
     "請將手機橫過來"},
};

// English, Faroese, Hindi and every language without a row.
constexpr std::array<const char*, kLocalizedCaptionCount> kFallback = {"Age",
                                                                       "Rate Us",
                                                                       "Share",
                                                                       "Share With Friends!",
                                                                       "Qarvel\nGames",
                                                                       "Package 1 completed",
                                                                       "Package 2 completed",
                                                                       "Flashlight",
                                                                       "Mathematics"};

// Kept apart from kFallback because the hint is not one of the LocalizedCaption columns.
constexpr const char* kFallbackTurnSideways = "Turn your phone sideways";

// Searches the table from the top, which is cheap for a few dozen rows and lets them stand in any
// order. The first match wins, so a second row for the same language would never be used. The
// result points into the constant table and stays valid for the whole run; null means that the
// language has no row and tells the callers to use the fallback.
const CaptionRow* RowOf(qe::Language language) {
    for (const CaptionRow& row : kRows) {
        if (row.language == language) return &row;
    }
    return nullptr;
}

}  // namespace

// The caption's number is the column. For German, column 2 gives "Teilen"; for Hindi, which has no
// row, the same column gives "Share" from the fallback. The view points at a string literal, so
// callers may keep it without a copy. Arabic and Hebrew come back in reading order, so a label
// should get its text from DisplayedCaptionText instead.
std::string_view StoredCaptionText(LocalizedCaption caption, qe::Language language) {
    const auto column = static_cast<size_t>(caption);
    // The cast makes a negative number very large, so this one test turns away values on both
    // sides of the range. The result is then an empty view, not a read past the array.
    if (column >= kFallback.size()) return {};
    const CaptionRow* row = RowOf(language);
    return row ? row->texts[column] : kFallback[column];
}

// Comes back in reading order for every language, Arabic and Hebrew included, with no turning
// round as for the captions on labels. The view points at a literal and stays valid.
std::string_view TurnSidewaysText(qe::Language language) {
    const CaptionRow* row = RowOf(language);
    return row ? row->turnSideways : kFallbackTurnSideways;
}

// A language without a row counts as not reversed, which fits the English text it is given. The
// answer comes from the same row as the text, so the two cannot disagree.
bool IsReversedLanguage(qe::Language language) {
    const CaptionRow* row = RowOf(language);
    return row && row->reversed;
}

// Gives the text in the order in which a label needs it. The stored view is copied into a string
// in both cases, so the result belongs to the caller and the table stays as it was. Pass the
// result to a label as it is: reversing it a second time would bring back the reading order.
std::string DisplayedCaptionText(LocalizedCaption caption, qe::Language language) {
    const std::string_view stored = StoredCaptionText(caption, language);
    return IsReversedLanguage(language) ? ReverseTextUnits(std::string(stored)) : std::string(stored);
}

// Chooses a caption once and remembers it in storedText, which belongs to the calling component
// and must be the same string at each call. An empty string means that nothing has been chosen
// yet. After the first choice the language is not looked at again, so a change of language during
// the run does not alter a caption that has been shown. A component that sets its string
// beforehand keeps its own text in the same way.
void ShowLocalizedCaption(qe::Text* label, std::string& storedText, LocalizedCaption caption,
                          qe::Language language, bool putBackStored) {
    if (!storedText.empty()) {
        // With putBackStored, whatever was written to the label in the meantime is replaced at the
        // next showing. Without it the label keeps what it has.
        if (putBackStored && label) label->text = storedText;
        return;
    }
    // The text is stored even when there is no label, so the choice is made all the same and a
    // later call takes the branch above. An empty result would leave the string empty, and the
    // next call would choose again.
    storedText = DisplayedCaptionText(caption, language);
    if (label) label->text = storedText;
}

}  // namespace qarvel
